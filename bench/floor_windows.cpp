// SPDX-License-Identifier: GPL-3.0-or-later
#include "floor_windows.h"

#include "core/aliments.h"
#include "layouts/control_row.h"
#include "layouts/form1_layout.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Builds two windows of one fixed size: one with a single label, the other with a stock Qt widget
// for each row of the Form1 layout tables. Each row passes through Place, which turns its twips
// into pixels and its font, background and flags into a style sheet. The window is the parent of
// its widgets and deletes them with itself. Both windows are returned unshown, and need a
// QApplication first.
constexpr int Width = 738;
constexpr int Height = 565;

// Rounds to the nearest pixel at 15 twips each, for values from zero up: 22 gives 29 / 15 = 1, 23
// gives 30 / 15 = 2.
int Pixels(int twips)
{
    return (twips + 7) / 15;
}

// Red is the lowest byte, so 0x0000FF gives #ff0000. Each part is padded to two digits, or a small
// value would shorten the colour.
QString CssColour(std::uint32_t bgr)
{
    return QStringLiteral("#%1%2%3")
        .arg(bgr & 0xFFU, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 8U) & 0xFFU, 2, 16, QLatin1Char('0'))
        .arg((bgr >> 16U) & 0xFFU, 2, 16, QLatin1Char('0'));
}

// The family and size the table names, as a style sheet's font rule.
QString CssFont(FontChoice font)
{
    switch (font) {
    // Falls out to the 8.25 pt rule at the end, the same font MakeStockWindow sets on the window.
    case FontChoice::Window:
        break;
    case FontChoice::Sans975:
        return QStringLiteral("font: 9.75pt \"Liberation Sans\";");
    case FontChoice::Sans975Bold:
        return QStringLiteral("font: bold 9.75pt \"Liberation Sans\";");
    case FontChoice::Sans12:
        return QStringLiteral("font: 12pt \"Liberation Sans\";");
    case FontChoice::Fixedsys9:
        return QStringLiteral("font: 9pt \"Liberation Mono\";");
    }
    return QStringLiteral("font: 8.25pt \"Liberation Sans\";");
}

QString StyleOf(const ControlRow& row)
{
    QString style = CssFont(row.font);
    if (row.background != Transparent)
        style += QStringLiteral("background-color: %1;").arg(CssColour(row.background));
    if ((row.flags & ControlFlag::Border) != 0)
        style += QStringLiteral("border: 1px solid black;");
    return style;
}

void Place(QWidget* control, const ControlRow& row)
{
    control->setObjectName(QString::fromLatin1(row.name));
    control->setGeometry(Pixels(row.left), Pixels(row.top), Pixels(row.width), Pixels(row.height));
    control->setStyleSheet(StyleOf(row));
    if (row.tooltip != nullptr)
        control->setToolTip(QString::fromUtf8(row.tooltip));
    // An explicit hide keeps the control hidden when its window is shown later.
    if ((row.flags & ControlFlag::Hidden) != 0)
        control->hide();
}

} // namespace

std::unique_ptr<QWidget> MakeOneLabelWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(Width, Height);
    auto* label = new QLabel(QStringLiteral("Quitter Tavelo"), window.get());
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    label->setFont(font);
    label->move(20, 20);
    return window;
}

std::unique_ptr<QWidget> MakeStockWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(Width, Height);
    // The selector keeps this colour from cascading to the child widgets.
    window->setStyleSheet(QStringLiteral("QWidget#Form1 { background-color: %1; }")
                              .arg(CssColour(Form1Layout::Background)));
    window->setObjectName(QStringLiteral("Form1"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(8.25);
    window->setFont(font);

    const auto labels = Form1Layout::Labels();
    // Qt stacks later siblings on top, so going backwards leaves the table's first row uppermost.
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
        if (it->kind == ControlKind::MenuList) {
            Place(new QListWidget(window.get()), *it);
            continue;
        }
        auto* label = new QLabel(QString::fromUtf8(it->caption), window.get());
        label->setWordWrap((it->flags & ControlFlag::WordWrap) != 0);
        if ((it->flags & ControlFlag::Centred) != 0)
            label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        Place(label, *it);
    }
    Aliments::Fill();
    // Counts only the rows with an index, so captions follow the order of those rows, not the
    // index value.
    int food = 0;
    for (const ControlRow& row : Form1Layout::Buttons()) {
        // The food buttons take their captions from the catalogue, as the real window does.
        const QString caption =
            row.index >= 0 ? Aliments::At(food++).Nom : QString::fromUtf8(row.caption);
        Place(new QPushButton(caption, window.get()), row);
    }
    return window;
}
