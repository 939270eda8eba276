// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/aliments.h"
#include "focus_order.h"
#include "form1_fixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Drives Form1 with simulated clicks, keys and mouse moves and checks what it then shows: texts,
// colours read from grabbed pictures, stacking, focus and exit codes. The form keeps its meal and
// its subtract mode from one click to the next, so order matters within a test, and the table of
// click sequences builds a new form for each row. The tests of quitting go through RunUntilQuit,
// which runs a real event loop with a time limit. Controls are found by their layout name, with an
// index where they belong to an array.
TEST_F(Form1Test, StartsEmptyWithEveryFoodCaptioned)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tavelo"));
    for (int i = 0; i < Form1::FoodCount; ++i)
        EXPECT_EQ(qobject_cast<QPushButton*>(ui.Control("Command1", i))->text(),
                  Aliments::At(i).Nom);
    // The loop above compares the buttons with the program's own table, so a name misspelt in the
    // table would still pass there; this literal pins one accented name independently.
    EXPECT_EQ(qobject_cast<QPushButton*>(ui.Control("Command1", 24))->text(),
              QStringLiteral("Sauce vinaigrette légère"));
    EXPECT_EQ(Totals(), Zeros());
    for (const char* info : {"Label1", "Label2", "Label3"})
        EXPECT_TRUE(ui.Text(info).isEmpty()) << info;
    EXPECT_TRUE(MenuListText().isEmpty());
    EXPECT_FALSE(IsShown("LblMoins"));
    EXPECT_FALSE(IsShown("Label7"));
    // With an empty meal these pieces shrink to one pixel, not to zero, and carry no text.
    for (const char* segment : {"pcLip", "pcProt", "pcGlu"}) {
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(ui.Control(segment, k)->width(), 1) << segment << k;
            EXPECT_TRUE(ui.Text(segment, k).isEmpty()) << segment << k;
        }
    }
}

TEST_F(Form1Test, WindowIsFixedAndWearsTheIcon)
{
    EXPECT_EQ(form.size(), QSize(738, 565));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Qt::Tool is made of several bits and testFlag asks for all of them together, so a plain
    // window or a dialog, which shares some of those bits, still passes.
    EXPECT_FALSE(flags.testFlag(Qt::Tool));
    EXPECT_EQ(form.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    const QRect screen = form.screen()->availableGeometry();
    // Centres are whole pixels, so halving an odd difference can leave the window one pixel off
    // along one axis; more than that is not centred.
    EXPECT_LE((form.geometry().center() - screen.center()).manhattanLength(), 1);
}

TEST_F(Form1Test, ControlsSitWhereTheLayoutPutsThem)
{
    struct Place {
        const char* name;
        int index;
        QRect pixels;
    };
    // Rectangles are x, y, width, height in the form's pixels, and index -1 marks a control
    // outside any array. BtnMoins lies inside LblMoins: the frame starts at 322, 215 and the
    // button at 329, 222, which leaves a strip seven pixels high above the button. Other tests
    // probe that strip.
    const Place places[] = {
        {"Command1", 0, {3, 3, 93, 49}},       {"Command1", 16, {417, 91, 93, 33}},
        {"Command1", 44, {385, 417, 93, 49}},  {"Command2", -1, {17, 520, 202, 35}},
        {"BtnMoins", -1, {329, 222, 125, 25}}, {"LblMoins", -1, {322, 215, 140, 38}},
        {"Label4", -1, {484, 212, 247, 258}},  {"LblKCal", -1, {259, 484, 93, 19}},
        {"cadre", 1, {416, 540, 285, 17}},     {"Label19", -1, {410, 476, 325, 85}},
    };
    for (const Place& place : places)
        EXPECT_EQ(ui.Control(place.name, place.index)->geometry(), place.pixels)
            << place.name << place.index;
}

TEST_F(Form1Test, ControlsCarryTheirNamesFontsAndTooltips)
{
    EXPECT_EQ(ui.Control("Command1", 5)->objectName(), QStringLiteral("Command1(5)"));
    EXPECT_EQ(ui.Control("pcLip", 0)->objectName(), QStringLiteral("pcLip(0)"));
    EXPECT_EQ(ui.Control("Command1", 3)->toolTip(),
              QStringLiteral("Cliquer pour ajouter cet aliment à la liste"));
    EXPECT_EQ(ui.Control("LblLip")->toolTip(), QStringLiteral("1g. de lipide <=> 38 KJ"));
    EXPECT_EQ(ui.Control("pcGlu", 0)->toolTip(), QStringLiteral("Conseillé: 57 %"));
    EXPECT_TRUE(ui.Control("Command4")->toolTip().isEmpty());

    // QFontInfo tells which font the system really matched, while font() only repeats the request,
    // so a machine without this family fails here.
    const QFontInfo burger(ui.Control("Command1", 0)->font());
    EXPECT_EQ(burger.family(), QStringLiteral("Liberation Sans"));
    EXPECT_DOUBLE_EQ(ui.Control("Command1", 0)->font().pointSizeF(), 9.75);
    EXPECT_DOUBLE_EQ(ui.Control("Command1", 20)->font().pointSizeF(), 8.25);
    EXPECT_TRUE(ui.Control("BtnMoins")->font().bold());
    EXPECT_DOUBLE_EQ(ui.Control("Label1")->font().pointSizeF(), 12.0);
    EXPECT_TRUE(QFontInfo(ui.Control("LblKCal")->font()).fixedPitch());
}

TEST_F(Form1Test, FacesAndPanelsShowTheirColours)
{
    struct Colour {
        QPoint where;
        QColor colour;
    };
    // The probe points are moved off the centre to miss the black caption. Button 0 is 49 pixels
    // high with its centre at y 27, so 20 lower is y 47, still on the face; button 16 is only 33
    // high, so its probe goes 40 sideways instead.
    const Colour colours[] = {
        {ui.CentreOf("Command1", 0) + QPoint(0, 20), QColor(0xFF, 0xC0, 0xC0)},  // light pink
        {ui.CentreOf("Command1", 12) + QPoint(0, 20), QColor(0x00, 0xC0, 0x00)}, // green
        {ui.CentreOf("Command1", 16) + QPoint(40, 0), QColor(0xC0, 0xFF, 0xC0)},
        {ui.CentreOf("BtnMoins") + QPoint(50, 0), QColor(0xC0, 0xC0, 0xC0)},
        {ui.Control("Label5")->geometry().topLeft() + QPoint(10, 10), QColor(0xFF, 0xC0, 0x80)},
        {ui.CentreOf("Label4"), Qt::white},
        {QPoint(470, 300), QColor(0xFF, 0xE0, 0xC0)}, // bare background
        {ui.CentreOf("pcProt", 0), QColor(0xFF, 0x80, 0x80)},
    };
    // One picture of the form with its children serves for all the probes. Widget positions are
    // used directly as image pixels, which holds at a device pixel ratio of 1.
    const QImage shot = form.grab().toImage();
    for (const Colour& c : colours)
        EXPECT_EQ(shot.pixelColor(c.where), c.colour) << c.where.x() << "," << c.where.y();
}

// The rows of a button's picture, inside its two-pixel bevel, that hold the black of its text;
// nothing dark may touch the face's edge, where a name cut short would end.
std::vector<int> TextRows(const QImage& shot, const char* what)
{
    // A pixel is dark when even its strongest channel is below 80. A coloured face does not count,
    // since green 00C000 still has a channel at 192, and neither do the paler pixels of smoothed
    // letters.
    const auto dark = [&shot](int x, int y) {
        const QColor c = shot.pixelColor(x, y);
        return std::max({c.red(), c.green(), c.blue()}) < 80;
    };
    std::vector<int> rows;
    // QRect's right and bottom are the last pixels inside, hence the <= in the loops: a 93 by 49
    // picture gives a face from 2 to 90 across and from 2 to 46 down.
    const QRect face = shot.rect().adjusted(2, 2, -2, -2);
    for (int y = face.top(); y <= face.bottom(); ++y) {
        bool any = false;
        for (int x = face.left(); x <= face.right(); ++x) {
            if (!dark(x, y))
                continue;
            any = true;
            // An edge pixel is still counted as text, so the caller gets the full set of rows even
            // when this check fails.
            const bool edge =
                x == face.left() || x == face.right() || y == face.top() || y == face.bottom();
            EXPECT_FALSE(edge) << what << ": text at the face's edge, " << x << "," << y;
        }
        if (any)
            rows.push_back(y);
    }
    return rows;
}

// How many lines of text the rows make: runs of rows with a gap of at least one row between.
int LineCount(const std::vector<int>& rows)
{
    // The rows must be in ascending order, as TextRows returns them. Rows 5, 6, 7, 12, 13 make two
    // lines, because 12 is more than 7 + 1; no rows make none. A dot or accent standing clear of
    // the other letters would count as a line too.
    int lines = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (i == 0 || rows[i] > rows[i - 1] + 1)
            ++lines;
    return lines;
}

// Every name stands whole inside its button's face, as the picture shows it; the two longest
// names (longer than their buttons are wide) take two lines.
TEST_F(Form1Test, LongNamesWrapInsideTheirButtons)
{
    for (int i = 0; i < Form1::FoodCount; ++i) {
        const std::string what = ControlName("Command1", i).toStdString();
        // The button is grabbed alone, so the picture's corner is the button's own and the bevel
        // can be cut off by fixed margins.
        const QImage shot = ui.Control("Command1", i)->grab().toImage();
        const std::vector<int> rows = TextRows(shot, what.c_str());
        EXPECT_GE(LineCount(rows), 1) << what;
        // Only these two must take exactly two lines; for the others one line or more will do.
        if (i == 10 || i == 24) {
            EXPECT_EQ(LineCount(rows), 2) << what;
        }
    }
}

TEST_F(Form1Test, ControlsStackAsTheLayoutSays)
{
    struct Stack {
        QPoint where;
        const char* top; // nullptr: the bare background
    };
    // childAt skips hidden children and returns the topmost one at the point, so a control covered
    // by a later one would give the wrong name here.
    const Stack stacks[] = {
        {ui.CentreOf("Command4"), "Command4"},                 // on the panel Label5
        {ui.CentreOf("LblKCal"), "LblKCal"},                   // on Label5
        {ui.CentreOf("BtnMoins"), "BtnMoins"},                 // inside LblMoins
        {ui.CentreOf("LblMoins") + QPoint(0, -16), nullptr},   // hidden frame: background
        {ui.CentreOf("pcLip", 0), "pcLip(0)"},                 // on its frame
        {ui.CentreOf("cadre", 1) + QPoint(60, 0), "cadre(1)"}, // frame on Label19
        {ui.CentreOf("Label13"), "Label13"},
        {ui.CentreOf("Label6"), "Label6"},
    };
    for (const Stack& s : stacks) {
        const QWidget* top = form.childAt(s.where);
        EXPECT_EQ(top ? top->objectName() : QString(), QString::fromLatin1(s.top ? s.top : ""))
            << s.where.x() << "," << s.where.y();
    }
}

// A click of the menu window: a food by its index, or Moins.
constexpr int Moins = -1;

// One row of the click table. Totals are written with a point and turned into the system's
// separator only when compared, so the rows read the same under any locale.
struct ClickCase {
    const char* what;
    std::vector<int> clicks;
    const char* list;                // the menu list's lines, each ending with a new line
    std::vector<const char*> totals; // kcal, kJ, lipids, proteins, carbohydrates; {} zeros
    bool armed;                      // subtract mode is on, its red frame shown
};

// Each food i gives the clicks i, Moins, i: 0, -1, 0, 1, -1, 1 and so on. Subtract mode lasts for
// one food, so the next food's first click adds again, and the meal is back to empty after each
// group of three.
std::vector<int> EveryFoodAddedThenRemoved()
{
    std::vector<int> clicks;
    for (int i = 0; i < Form1::FoodCount; ++i)
        clicks.insert(clicks.end(), {i, Moins, i});
    return clicks;
}

// What the window shows after each sequence of clicks on a fresh menu; the arithmetic itself is
// the tally's, tested with it.
TEST(Form1Clicks, ShowTheListTotalsAndSubtractMode)
{
    // Kilojoules are the kilocalories times 4.18, shown with two decimals: 253.98 gives 1061.6364,
    // shown as 1061.64. Kilocalories and grams drop trailing zeros, so 5 kcal stands beside 20.90
    // kJ, and a zero is "0" in one field and "0.00" in the other.
    const std::vector<ClickCase> cases = {
        {"a food", {0}, "hamburger\n", {"253.98", "1061.64", "9.588", "12.342", "29.58"}, false},
        {"a drink after it",
         {0, 37},
         "hamburger\nCoca Cola petit\n",
         {"356.48", "1490.09", "9.588", "12.342", "55.33"},
         false},
        {"a food twice",
         {0, 37, 0},
         "hamburger\nCoca Cola petit\nhamburger\n",
         {"610.46", "2551.72", "19.176", "24.684", "84.91"},
         false},
        {"Moins on an empty list does nothing", {Moins}, "", {}, false},
        {"Moins arms subtract mode",
         {0, 40, Moins},
         "hamburger\nCoca Cola light petit\n",
         {"256.48", "1072.09", "9.588", "12.342", "29.605"},
         true},
        {"Moins twice disarms it",
         {0, 40, Moins, Moins},
         "hamburger\nCoca Cola light petit\n",
         {"256.48", "1072.09", "9.588", "12.342", "29.605"},
         false},
        {"subtract removes one food and disarms, without residue",
         {0, 40, Moins, Moins, Moins, 0},
         "hamburger\nCoca Cola light petit\nMOINS: hamburger\n",
         {"2.5", "10.45", "0", "0", "0.025"},
         false},
        {"the next click adds again",
         {0, 40, Moins, 0, 40},
         "hamburger\nCoca Cola light petit\nMOINS: hamburger\nCoca Cola light petit\n",
         {"5", "20.90", "0", "0", "0.05"},
         false},
        {"removing the last food empties the meal", {0, 40, Moins, 0, Moins, 40}, "", {}, false},
        {"and an emptied list cannot arm subtract mode",
         {0, 40, Moins, 0, Moins, 40, Moins},
         "",
         {},
         false},
        {"removing a food never added goes negative",
         {40, Moins, 0},
         "Coca Cola light petit\nMOINS: hamburger\n",
         {"-251.48", "-1051.19", "-9.588", "-12.342", "-29.555"},
         false},
        {"and adding it back comes back above",
         {40, Moins, 0, 0},
         "Coca Cola light petit\nMOINS: hamburger\nhamburger\n",
         {"2.5", "10.45", "0", "0", "0.025"},
         false},
        // 80 kcal, -240 kcal, then 80 and 80: an addition that reaches 0 kcal with lipids and
        // carbohydrates left is no empty meal.
        {"an addition landing on zero keeps the meal",
         {41, Moins, 23, 41, 41},
         "Jus d'orange petit\nMOINS: Sauce vinaigrette\nJus d'orange petit\nJus d'orange petit\n",
         {"0", "0.00", "-25", "-1.7", "58.5"},
         false},
        {"every food added then removed leaves nothing",
         EveryFoodAddedThenRemoved(),
         "",
         {},
         false},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each row, since the meal and subtract mode of the row before would
        // otherwise carry over.
        Form1 form(DecimalSeparator(QLocale::system()));
        ShowAndActivate(form);
        const FormDriver ui(form);
        for (const int click : c.clicks) {
            if (click == Moins)
                ui.Click("BtnMoins");
            else
                ui.Click("Command1", click);
        }
        EXPECT_EQ(FindControl<MenuList>(&form, "Label4")->Text(), QString::fromUtf8(c.list));
        const std::vector<QString> totals{ui.Text("LblKCal"), ui.Text("LblKJ"), ui.Text("LblLip"),
                                          ui.Text("LblProt"), ui.Text("LblGlu")};
        // A row without totals expects the zeros of an empty meal, so the zeros are replaced only
        // when the row gives figures.
        std::vector<QString> expected = Zeros();
        if (!c.totals.empty()) {
            expected.clear();
            for (const char* total : c.totals)
                expected.push_back(::Localised(total));
        }
        EXPECT_EQ(totals, expected);
        EXPECT_EQ(!ui.Control("LblMoins")->isHidden(), c.armed);
        if (c.armed) {
            // The frame's centre is covered by BtnMoins, so the probe goes up from y 233 to y 217,
            // into the strip from 215 to 221 where the frame itself shows.
            const QPoint frame = ui.CentreOf("LblMoins") + QPoint(0, -16);
            EXPECT_EQ(form.grab().toImage().pixelColor(frame), QColor(Qt::red));
        }
    }
}

TEST_F(Form1Test, ResetStartsANewMenuFromAnyState)
{
    ui.Click("Command1", 6);
    ui.Click("Command1", 9);
    EXPECT_EQ(ui.Text("LblKJ"), ::Localised("4563.52")); // 4563.515 rounds up
    // Subtract mode is armed on purpose, so that the reset has more than the list and totals to
    // clear. Had it stayed armed, the food clicked afterwards would appear as a MOINS line with
    // negative totals.
    ui.Click("BtnMoins");
    ui.Click("Command3");
    EXPECT_TRUE(MenuListText().isEmpty());
    EXPECT_EQ(Totals(), Zeros());
    EXPECT_FALSE(IsShown("LblMoins"));
    ui.Click("Command1", 44); // the next click adds
    EXPECT_EQ(MenuListText(), QStringLiteral("Bière\n"));
    EXPECT_EQ(Totals(), Localised({"141", "589.38", "0", "0", "11.1"}));
}

TEST_F(Form1Test, SignatureShowsOverQuitOnly)
{
    ui.MoveOver("Command2");
    EXPECT_TRUE(IsShown("Label7"));
    // Labels, transparent ones too, and the other buttons are not the background.
    for (const char* over : {"Label5", "Label4", "Label1", "Label6", "Label7", "cadre", "LblKCal",
                             "Command3", "Command4", "BtnMoins"}) {
        // cadre is an array and needs an index, while the other names belong to single controls.
        if (QString::fromLatin1(over) == QLatin1String("cadre"))
            ui.MoveOver(over, 0);
        else
            ui.MoveOver(over);
        EXPECT_TRUE(IsShown("Label7")) << over;
    }
    ui.MoveTo({470, 300}); // bare background
    EXPECT_FALSE(IsShown("Label7"));
    // The signature is brought back first, so that the food button is seen to hide it by itself.
    ui.MoveOver("Command2");
    ui.MoveOver("Command1", 12);
    EXPECT_FALSE(IsShown("Label7"));
}

TEST_F(Form1Test, TheSubtractFrameIsBackgroundOnlyWhileHidden)
{
    // This point, 391, 217, belongs to LblMoins when the frame is shown and to the bare form when
    // it is hidden. The same mouse move therefore hides the signature in one state and leaves it
    // in the other.
    const QPoint strip = ui.CentreOf("LblMoins") + QPoint(0, -16);
    ui.MoveOver("Command2");
    ui.MoveTo(strip);
    EXPECT_FALSE(IsShown("Label7"));

    // A food has to come first, because Moins does nothing on an empty list and the frame would
    // stay hidden.
    ui.Click("Command1", 0);
    ui.Click("BtnMoins");
    ui.MoveOver("Command2");
    ui.MoveTo(strip);
    EXPECT_TRUE(IsShown("Label7"));
}

TEST_F(Form1Test, FocusMovesInTheLayoutsOrder)
{
    EXPECT_EQ(QApplication::focusWidget(), ui.Control("Command2"));
    // Every stop after the first, then round to the first again.
    std::vector<QString> expected;
    for (const FocusStop& stop : MenuFocusOrder())
        expected.push_back(ControlName(stop.name, stop.index));
    // Command2 already holds the focus, so the first Tab lands on the second stop. Moving the
    // first entry to the end makes the list start with Command1(15) and finish with Command2,
    // which also checks the wrap.
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    std::vector<QString> seen;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ui.Key(Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(seen, expected);
    // The loop ended on Command2, so one step back must wrap to the last stop.
    ui.Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), ui.Control("Command4"));
}

TEST_F(Form1Test, SpaceAndEnterClickTheFocusedButton)
{
    // One Tab from Command2 reaches this food, and the focus stays there, so the three keys add
    // the same food three times.
    ui.Key(Qt::Key_Tab); // Command1(15)
    ui.Key(Qt::Key_Space);
    ui.Key(Qt::Key_Return);
    ui.Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(MenuListText(),
              QStringLiteral("Salade au poulet\nSalade au poulet\nSalade au poulet\n"));
    ui.Key(Qt::Key_Escape); // no cancel button
    EXPECT_EQ(MenuListText().count(QLatin1Char('\n')), 3);
}

TEST_F(Form1Test, LongMenusKeepEveryLine)
{
    for (int i = 0; i < 300; ++i)
        ui.Click("Command1", i % Form1::FoodCount);
    const QString list = MenuListText();
    EXPECT_EQ(list.count(QLatin1Char('\n')), 300);
    EXPECT_TRUE(list.startsWith(QStringLiteral("hamburger\nCheeseburger\n")));
    // MenuFocusOrder lists 45 food buttons, so the last of the 300 clicks is food 299 % 45 = 29.
    // Checking both ends shows that no line is dropped from the top as the list grows.
    EXPECT_TRUE(list.endsWith(Aliments::At(299 % Form1::FoodCount).Nom + QLatin1Char('\n')));
}

// Quitting leaves the event loop at once; a guard ends it otherwise.
int RunUntilQuit(const std::function<void()>& action)
{
    // The action is queued so that it runs inside exec(); a quit asked for before the loop starts
    // would have no effect. A normal quit returns 0, and the guard's 99 tells a loop that had to
    // be stopped from one that ended by itself.
    QTimer::singleShot(0, action);
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
    // On Windows a loop asked to end by a handler that ran inside QTest's own processEvents()
    // only sees it at the next message.
    QTimer wake;
    wake.start(10);
    return QCoreApplication::exec();
}

TEST_F(Form1Test, SpaceOrEnterAtStartQuits)
{
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        // Quitting ends only the event loop: the form and its focus remain, so the second key can
        // be tried on the same form. Without the focus on Command2 the key would test another
        // button.
        ASSERT_EQ(QApplication::focusWidget(), ui.Control("Command2"));
        EXPECT_EQ(RunUntilQuit([this, key] { ui.Key(key); }), 0) << key;
    }
}

TEST_F(Form1Test, QuitButtonEndsAComposedMenu)
{
    ui.Click("Command1", 0);
    EXPECT_EQ(RunUntilQuit([this] { ui.Click("Command2"); }), 0);
}

TEST_F(Form1Test, CloseButtonEndsTheProgram)
{
    // The close goes through the QWindow, as a request from the window system does, rather than
    // through a button of the form.
    EXPECT_EQ(RunUntilQuit([this] { form.windowHandle()->close(); }), 0);
}

TEST(Locale, FollowsTheEnvironment)
{
    const QByteArray expected = qgetenv("TAVELO_EXPECT_SEPARATOR");
    // The run has to name the separator it set up, otherwise there is nothing to compare and the
    // test is skipped. The check also comes before front(), which needs at least one byte; only
    // that first byte is compared.
    if (expected.isEmpty())
        GTEST_SKIP() << "no separator expected by the test run";
    EXPECT_EQ(DecimalSeparator(QLocale::system()), QLatin1Char(expected.front()));
}

} // namespace
