// SPDX-License-Identifier: GPL-3.0-or-later
#include "button.h"

#include "fonts.h"
#include "twips.h"
#include "vb_colour.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The classic two-pixel bevel: light on the top and left, dark on the bottom and right, swapped
// while the button is held down. One-pixel rectangles are filled rather than stroked: the
// raster engine fills them far faster than it draws pen lines, which shows at start-up with
// fifty buttons.
void DrawBevel(QPainter& painter, const QRect& r, bool sunken)
{
    const QColor light = sunken ? Qt::black : Qt::white;
    const QColor shadow = sunken ? Qt::white : Qt::black;
    const QColor dark(128, 128, 128);
    const int w = r.width();
    const int h = r.height();
    painter.fillRect(r.left(), r.top(), w, 1, light);
    painter.fillRect(r.left(), r.top(), 1, h, light);
    painter.fillRect(r.left(), r.bottom(), w, 1, shadow);
    painter.fillRect(r.right(), r.top(), 1, h, shadow);
    if (sunken) {
        painter.fillRect(r.left() + 1, r.top() + 1, w - 2, 1, dark);
        painter.fillRect(r.left() + 1, r.top() + 1, 1, h - 2, dark);
    } else {
        painter.fillRect(r.left() + 1, r.bottom() - 1, w - 2, 1, dark);
        painter.fillRect(r.right() - 1, r.top() + 1, 1, h - 2, dark);
    }
}

} // namespace

Button::Button(const ControlRow& row, QWidget* parent)
    : QPushButton(QString::fromUtf8(row.caption), parent)
    , face_(VbColour(row.background))
{
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    if (row.font != FontChoice::Window)
        setFont(MakeFont(row.font));
    setGeometry(TwipsRect(row.left, row.top, row.width, row.height));
}

void Button::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, face_);
    DrawBevel(painter, r, isDown());

    const int shift = isDown() ? 1 : 0;
    const QRect textArea = r.adjusted(3 + shift, 3 + shift, -3 + shift, -3 + shift);
    painter.setPen(Qt::black);
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, text());

    if (hasFocus()) {
        QPen dotted(Qt::black);
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

void Button::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void Button::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event); // keeps the pressed look while a press is dragged
    event->accept();
    emit moved();
}
