#include "menu_list.h"

#include "twips.h"
#include "vb_colour.h"

#include <QMouseEvent>
#include <QPainter>

MenuList::MenuList(const ControlSpec& spec, QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, VbColour(spec.background));
    setPalette(colours);
    setAutoFillBackground(true);
    setGeometry(TwipsRect(spec.left, spec.top, spec.width, spec.height));
}

void MenuList::appendLine(const QString& line)
{
    text_.append(line.toUtf8());
    if (headLines_ < shownLineLimit()) {
        head_.append(line);
        ++headLines_;
        update();
    }
}

void MenuList::clear()
{
    text_.clear();
    text_.squeeze();
    head_.clear();
    headLines_ = 0;
    update();
}

int MenuList::shownLineLimit() const
{
    return contentsRect().height() / qMax(1, fontMetrics().lineSpacing()) + 1;
}

void MenuList::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, head_);
}

void MenuList::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void MenuList::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void MenuList::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}
