// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_list.h"

#include "fonts.h"
#include "plain_border.h"
#include "pointer.h"
#include "text_as_at_one.h"
#include "twips.h"
#include "vb_colour.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

// The list paints its text itself, so Qt has no text to give a screen reader: this interface
// gives the whole list as the name, as a label's text is its name, and the tooltip as the
// description.
class MenuListAccessible : public QAccessibleWidget {
public:
    explicit MenuListAccessible(MenuList* list)
        : QAccessibleWidget(list, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget wins over the list's text, and NameChanged keeps silent in that
        // same case, since the name then no longer follows the list.
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? static_cast<const MenuList*>(widget())->Text() : name;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* MakeMenuListAccessible(const QString& className, QObject* object)
{
    // The class name is checked first because the cast below relies on it; for other objects the
    // null result leaves the choice to Qt's other factories.
    if (className == QLatin1String("MenuList") && object != nullptr && object->isWidgetType())
        return new MenuListAccessible(static_cast<MenuList*>(object));
    return nullptr;
}

} // namespace

MenuList::MenuList(const ControlRow& row, QWidget* parent)
    : QFrame(parent)
    , row_(row)
{
    PointerStaysHere(*this);
    setContentsMargins(1, 1, 1, 1);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, VbColour(row.background));
    setPalette(colours);
    setAutoFillBackground(true);
    setGeometry(TwipsRect(row.left, row.top, row.width, row.height));
    fontAtOne_ = font(); // the window's, at scale 1

    // A static local is initialised once, so the factory is installed with the first list and not
    // again for later ones.
    static const bool accessible = [] {
        QAccessible::installFactory(MakeMenuListAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
}

void MenuList::SetScale(double scale, QPoint origin)
{
    scale_ = scale;
    const int line = LineWidth(scale);
    setContentsMargins(line, line, line, line);
    // Worked out from the layout's twips each time, not from the present geometry, so rounding
    // doesn't build up over repeated scalings.
    setGeometry(TwipsRect(row_.left, row_.top, row_.width, row_.height, scale).translated(origin));
    // The lines that show are those of scale 1, drawn smaller or larger.
    const QString all = Text();
    head_.clear();
    headLines_ = 0;
    const int limit = ShownLineLimit();
    qsizetype start = 0;
    while (headLines_ < limit && start < all.size()) {
        // Each piece keeps its line feed, and text without a final one runs to its end: "a\nb"
        // gives "a\n", then "b".
        const qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        const qsizetype next = end < 0 ? all.size() : end + 1;
        head_.append(QStringView(all).mid(start, next - start));
        ++headLines_;
        start = next;
    }
    update();
}

void MenuList::AppendLine(const QString& line)
{
    text_.append(line.toUtf8());
    ++lines_;
    // Past the limit only the stored text grows: what is painted stays the same, so no repaint is
    // asked for.
    if (headLines_ < ShownLineLimit()) {
        head_.append(line);
        ++headLines_;
        update();
    }
    NameChanged();
}

void MenuList::Clear()
{
    text_.clear();
    text_.squeeze();
    lines_ = 0;
    head_.clear();
    headLines_ = 0;
    update();
    NameChanged();
}

QString MenuList::LastLine() const
{
    // A final line feed is left out before the search, or it would be found itself. For "ab\ncd\n"
    // end is 5, the line feed before it is at 2, so start is 3 and "cd" comes back. With a single
    // line the search gives -1 and start is 0.
    const qsizetype end = text_.endsWith('\n') ? text_.size() - 1 : text_.size();
    if (end <= 0)
        return {};
    const qsizetype start = text_.lastIndexOf('\n', end - 1) + 1;
    return QString::fromUtf8(text_.constData() + start, end - start);
}

void MenuList::NameChanged()
{
    // Without a screen reader listening this costs one test, which keeps long menus cheap.
    if (!QAccessible::isActive() || !accessibleName().isEmpty())
        return;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QSize MenuList::ContentsAtOne() const
{
    // The 2 is the border's one pixel on each side, as in the constructor's margins.
    return TwipsRect(row_.left, row_.top, row_.width, row_.height).size() - QSize(2, 2);
}

int MenuList::ShownLineLimit() const
{
    const QFontMetrics metrics(fontAtOne_);
    // The 1 added covers a last line only partly in view: 100 pixels at a spacing of 13 give 7 + 1
    // = 8 lines. qMax keeps a font reporting no spacing from dividing by zero.
    return ContentsAtOne().height() / qMax(1, metrics.lineSpacing()) + 1;
}

void MenuList::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    DrawPlainBorder(painter, rect(), palette().color(QPalette::WindowText), scale_);
    painter.setPen(palette().color(QPalette::WindowText));
    constexpr int Flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    if (scale_ == 1.0)
        painter.drawText(contentsRect(), Flags, head_);
    else
        DrawTextAsAtOne(painter, contentsRect(), ContentsAtOne(), scale_, fontAtOne_, Flags, head_);
}
