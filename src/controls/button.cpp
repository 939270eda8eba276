// SPDX-License-Identifier: GPL-3.0-or-later
#include "button.h"

#include "device_lines.h"
#include "fonts.h"
#include "text_as_at_one.h"
#include "twips.h"
#include "vb_colour.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The caption keeps this many lines' widths clear of the button's edges.
constexpr int Inset = 3;

// The classic two-line bevel: light on the top and left, dark on the bottom and right, swapped
// while the button is held down, each line one pixel wide at scale 1 and as many whole device
// pixels at every scale. Rectangles are filled rather than stroked: the raster engine fills them
// far faster than it draws pen lines, which shows at start-up with fifty buttons.
void DrawBevel(QPainter& painter, const QRect& rect, bool sunken, double scale)
{
    const QColor light = sunken ? Qt::black : Qt::white;
    const QColor shadow = sunken ? Qt::white : Qt::black;
    const QColor dark(128, 128, 128);
    const DeviceLines lines(painter, scale);
    const QRect r = lines.Rect(rect);
    const int t = lines.Width();
    const int w = r.width();
    const int h = r.height();
    const int right = r.right() + 1 - t;
    const int bottom = r.bottom() + 1 - t;
    lines.Fill(r.left(), r.top(), w, t, light);
    lines.Fill(r.left(), r.top(), t, h, light);
    lines.Fill(r.left(), bottom, w, t, shadow);
    lines.Fill(right, r.top(), t, h, shadow);
    if (sunken) {
        lines.Fill(r.left() + t, r.top() + t, w - 2 * t, t, dark);
        lines.Fill(r.left() + t, r.top() + t, t, h - 2 * t, dark);
    } else {
        lines.Fill(r.left() + t, bottom - t, w - 2 * t, t, dark);
        lines.Fill(right - t, r.top() + t, t, h - 2 * t, dark);
    }
}

} // namespace

Button::Button(const ControlRow& row, QWidget* parent)
    : QPushButton(QString::fromUtf8(row.caption), parent)
    , row_(row)
    , face_(VbColour(row.background))
{
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    if (row.font != FontChoice::Window)
        setFont(MakeFont(row.font));
    fontAtOne_ = font();
    setGeometry(TwipsRect(row.left, row.top, row.width, row.height));
}

void Button::SetScale(double scale, QPoint origin)
{
    scale_ = scale;
    if (row_.font != FontChoice::Window)
        setFont(MakeFont(row_.font, scale));
    setGeometry(TwipsRect(row_.left, row_.top, row_.width, row_.height, scale).translated(origin));
}

void Button::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, face_);
    const int line = LineWidth(scale_);
    DrawBevel(painter, r, isDown(), scale_);

    const int shift = isDown() ? line : 0;
    const int inset = Inset * line;
    painter.setPen(Qt::black);
    constexpr int Flags = Qt::AlignCenter | Qt::TextWordWrap;
    if (scale_ == 1.0) {
        painter.drawText(r.adjusted(inset + shift, inset + shift, -inset + shift, -inset + shift),
                         Flags, text());
    } else {
        // The caption's margin at the scale, but a device pixel clear of the bevel's two lines,
        // which are thicker than the scale where it is small.
        const double toDevice = painter.deviceTransform().m11();
        const double bevel = 2.0 * DeviceLines(painter, scale_).Width() / toDevice;
        const double margin = std::max(Inset * scale_, bevel + 1 / toDevice);
        const QRectF area =
            QRectF(r).adjusted(margin, margin, -margin, -margin).translated(shift, shift);
        const QSize atOne = TwipsRect(row_.left, row_.top, row_.width, row_.height).size() -
                            QSize(2 * Inset, 2 * Inset);
        DrawTextAsAtOne(painter, area, atOne, scale_, fontAtOne_, Flags, text());
    }

    if (hasFocus()) {
        QPen dotted(Qt::black);
        if (line > 1)
            dotted.setWidth(line);
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(r.adjusted(inset, inset, -inset - 1, -inset - 1));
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
