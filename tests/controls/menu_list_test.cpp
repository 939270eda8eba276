// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/form1_fixture.h"

#include <QImage>
#include <QRect>
#include <QTextLayout>

namespace {

// What the menu list really shows: its lines' ink, read from the pixels, where its lines are.
class MenuListPaintTest : public Form1Test {
protected:
    MenuList& List() const { return *FindControl<MenuList>(&form, "Label4"); }

    // The text's line pitch, as the painter lays out wrapped text: a line's height, which the
    // font engine rounds, and no leading.
    double Pitch() const
    {
        QTextLayout layout(QStringLiteral("x"), List().font(), &List());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(List().contentsRect().width());
        layout.endLayout();
        return line.height();
    }

    // Row n of the text, inside the frame, as the list lays its lines out from the top.
    QRect LineBand(int n) const
    {
        const QRect inside = List().contentsRect();
        const int top = inside.top() + qRound(n * Pitch());
        const int next = inside.top() + qRound((n + 1) * Pitch());
        return QRect(inside.left(), top, inside.width(), next - top).intersected(inside);
    }

    // Dark pixels in the rectangle: text is black on the list's white.
    static int Ink(const QImage& image, const QRect& where)
    {
        int dark = 0;
        for (int y = where.top(); y <= where.bottom(); ++y)
            for (int x = where.left(); x <= where.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    }

    // Everything under the first n lines, past the few pixels a descender may reach below its
    // own line.
    QRect Below(int n) const
    {
        QRect rest = List().contentsRect();
        rest.setTop(LineBand(n).top() + 2);
        return rest;
    }

    // The lines that show at least half their height, the last one maybe cut by the frame.
    int VisibleLines() const { return qRound(List().contentsRect().height() / Pitch()); }

    // Short names, one text line each in the list's width.
    static constexpr int Foods[] = {0, 37, 44, 43};
};

TEST_F(MenuListPaintTest, EachLineIsInkedWhereItLiesAndNothingBelow)
{
    QImage image = List().grab().toImage();
    EXPECT_EQ(Ink(image, List().contentsRect()), 0) << "an empty list shows nothing";
    for (int n = 0; n < 4; ++n) {
        ui.Click("Command1", Foods[n]);
        image = List().grab().toImage();
        for (int k = 0; k <= n; ++k)
            EXPECT_GT(Ink(image, LineBand(k)), 0) << "line " << k << " of " << n + 1;
        EXPECT_EQ(Ink(image, Below(n + 1)), 0) << "below the last of " << n + 1 << " lines";
    }
    ui.Click("BtnMoins");
    ui.Click("Command1", 44); // "MOINS: Bière", a longer line
    image = List().grab().toImage();
    EXPECT_GT(Ink(image, LineBand(4)), 0);
    EXPECT_EQ(Ink(image, Below(5)), 0);
    ui.Click("Command3");
    EXPECT_EQ(Ink(List().grab().toImage(), List().contentsRect()), 0) << "after the reset";
}

TEST_F(MenuListPaintTest, ALongListFillsTheFrameAndStaysInsideIt)
{
    const QRect onWindow = List().geometry();
    // The window's own pixels just outside the list, before it holds anything.
    const QRect around = onWindow.adjusted(-2, -2, 2, 2);
    const QImage before = form.grab(around).toImage();

    const int lines = VisibleLines() + 5;
    for (int i = 0; i < lines; ++i)
        ui.Click("Command1", Foods[i % 4]);
    const QImage image = List().grab().toImage();
    for (int k = 0; k < VisibleLines(); ++k)
        EXPECT_GT(Ink(image, LineBand(k)), 0) << "line " << k << " of " << VisibleLines();

    // The frame is whole, and nothing was drawn past it.
    const QImage after = form.grab(around).toImage();
    const QColor frame = List().palette().color(QPalette::WindowText);
    int brokenFrame = 0;
    int changedOutside = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (const int y : {0, image.height() - 1})
            brokenFrame += image.pixelColor(x, y) != frame ? 1 : 0;
        for (const int y : {0, 1, after.height() - 2, after.height() - 1})
            changedOutside += after.pixel(x + 2, y) != before.pixel(x + 2, y) ? 1 : 0;
    }
    for (int y = 0; y < image.height(); ++y) {
        for (const int x : {0, image.width() - 1})
            brokenFrame += image.pixelColor(x, y) != frame ? 1 : 0;
        for (const int x : {0, 1, after.width() - 2, after.width() - 1})
            changedOutside += after.pixel(x, y + 2) != before.pixel(x, y + 2) ? 1 : 0;
    }
    EXPECT_EQ(brokenFrame, 0) << "pixels of the frame not in its colour";
    EXPECT_EQ(changedOutside, 0) << "pixels changed just outside the list";
}

// What a screen reader is told of the list as it changes: its last line and how many there are,
// through appends and clears, and with accented names.
TEST_F(MenuListPaintTest, GivesItsLastLineAndCountAsItGrowsAndEmpties)
{
    struct Step {
        const char* append; // nullptr: the list is emptied
        int count;
        const char* last;
    };
    const Step steps[] = {
        {"hamburger\n", 1, "hamburger"},
        {"MOINS: frites\n", 2, "MOINS: frites"},
        {"Bouchées poulet (x20)\n", 3, "Bouchées poulet (x20)"},
        {nullptr, 0, ""},
        {"crêpe\n", 1, "crêpe"},
    };
    EXPECT_EQ(List().LineCount(), 0);
    EXPECT_EQ(List().LastLine(), QString());
    for (const Step& step : steps) {
        if (step.append != nullptr)
            List().AppendLine(QString::fromUtf8(step.append));
        else
            List().Clear();
        EXPECT_EQ(List().LineCount(), step.count) << step.last;
        EXPECT_EQ(List().LastLine(), QString::fromUtf8(step.last));
        EXPECT_EQ(List().Text().count(QLatin1Char('\n')), step.count);
    }
}

} // namespace
