// SPDX-License-Identifier: GPL-3.0-or-later
// The menu window on screens of set sizes (the offscreen platform's screen, from the file that
// each run names): drawn smaller where it would not fit, zoomed by the keys, full screen by F11.
// Where each control must be at each scale is written down below, and a click at that place
// must reach that control.
#include "windows/form1_fixture.h"
#include "windows/form2.h"
#include "windows/form2_opener.h"
#include "windows/help_window.h"
#include "windows/top_windows.h"

#include "line_runs.h"

#include "layouts/form1_layout.h"
#include "layouts/form2_layout.h"

#include <QFont>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// A control of the menu window and the place it must take in the window's client area.
struct Place {
    const char* name;
    int index;
    QRect rect;
};

// The menu window drawn at a scale: its client area, a point of the panel behind the nutrients
// (inside its border, at its foot left of the bars, where no control in front of it lies), where
// the equivalents window's button must be at that scale, and a few controls from each corner
// and the middle. Worked out by hand from the layout's twips (15 a pixel at scale 1), each edge
// rounded to the nearest pixel.
struct Drawing {
    double scale;
    QSize size;
    QPoint panel;
    QRect back;
    std::vector<Place> places;
};

const std::vector<Drawing>& Drawings()
{
    static const std::vector<Drawing> drawings{
        // the small screen's work area, 500 pixels high less the offscreen platform's frame, 2
        // above and 2 below
        {496.0 / 565.0,
         {648, 496},
         {363, 490},
         {115, 331, 191, 23},
         {{"Command1", 0, {3, 3, 82, 43}},
          {"Command1", 1, {85, 3, 82, 43}},
          {"Command1", 37, {4, 320, 81, 43}},
          {"Command1", 44, {338, 366, 82, 43}},
          {"Command2", -1, {15, 456, 177, 31}},
          {"Command4", -1, {217, 464, 124, 24}},
          {"BtnMoins", -1, {289, 195, 110, 22}},
          {"LblKCal", -1, {227, 425, 82, 17}},
          {"Label4", -1, {425, 186, 217, 227}}}},
        {1.0,
         {738, 565},
         {413, 558},
         {131, 377, 218, 26},
         {{"Command1", 0, {3, 3, 93, 49}},
          {"Command1", 1, {97, 3, 93, 49}},
          {"Command1", 37, {4, 365, 93, 49}},
          {"Command1", 44, {385, 417, 93, 49}},
          {"Command2", -1, {17, 520, 202, 35}},
          {"Command4", -1, {247, 528, 142, 28}},
          {"BtnMoins", -1, {329, 222, 125, 25}},
          {"LblKCal", -1, {259, 484, 93, 19}},
          {"Label4", -1, {484, 212, 247, 258}}}},
        {1.1,
         {812, 622},
         {454, 614},
         {144, 415, 240, 28},
         {{"Command1", 0, {3, 3, 103, 54}},
          {"Command1", 1, {107, 3, 102, 54}},
          {"Command1", 37, {4, 402, 103, 53}},
          {"Command1", 44, {424, 459, 102, 54}},
          {"Command2", -1, {19, 572, 222, 39}},
          {"Command4", -1, {272, 581, 156, 31}},
          {"BtnMoins", -1, {362, 244, 137, 28}},
          {"LblKCal", -1, {285, 532, 102, 21}},
          {"Label4", -1, {532, 233, 272, 284}}}},
        {1.25,
         {923, 706},
         {516, 698},
         {164, 471, 272, 33},
         {{"Command1", 0, {4, 4, 116, 61}},
          {"Command1", 1, {121, 4, 117, 61}},
          {"Command1", 37, {5, 456, 117, 62}},
          {"Command1", 44, {481, 521, 117, 62}},
          {"Command2", -1, {21, 650, 253, 44}},
          {"Command4", -1, {309, 660, 177, 35}},
          {"BtnMoins", -1, {411, 278, 157, 31}},
          {"LblKCal", -1, {324, 605, 116, 24}},
          {"Label4", -1, {605, 265, 309, 323}}}},
        {1.5,
         {1107, 848},
         {620, 837},
         {197, 566, 327, 39},
         {{"Command1", 0, {5, 5, 140, 73}},
          {"Command1", 1, {146, 5, 140, 73}},
          {"Command1", 37, {6, 548, 140, 73}},
          {"Command1", 44, {578, 626, 140, 73}},
          {"Command2", -1, {26, 780, 303, 53}},
          {"Command4", -1, {371, 792, 213, 42}},
          {"BtnMoins", -1, {494, 333, 187, 38}},
          {"LblKCal", -1, {389, 726, 139, 29}},
          {"Label4", -1, {726, 318, 371, 387}}}},
        // full screen on the projector, 2160 pixels high
        {2160.0 / 565.0,
         {2821, 2160},
         {1579, 2133},
         {501, 1441, 833, 100},
         {{"Command1", 0, {11, 11, 357, 188}},
          {"Command1", 1, {371, 11, 357, 188}},
          {"Command1", 37, {15, 1395, 357, 188}},
          {"Command1", 44, {1472, 1594, 357, 188}},
          {"Command2", -1, {65, 1988, 772, 134}},
          {"Command4", -1, {944, 2019, 543, 107}},
          {"BtnMoins", -1, {1258, 849, 478, 95}},
          {"LblKCal", -1, {990, 1850, 356, 73}},
          {"Label4", -1, {1850, 810, 945, 987}}}},
    };
    return drawings;
}

const Drawing& At(double scale)
{
    for (const Drawing& drawing : Drawings())
        if (std::abs(drawing.scale - scale) < 1e-9)
            return drawing;
    ADD_FAILURE() << "no drawing written down for scale " << scale;
    return Drawings().front();
}

// The controls written down for the scale where they must be, each in its font at the scale's
// size.
void ExpectButtonsDrawnAt(const QWidget& form, double scale, QPoint origin = {})
{
    for (const Place& place : At(scale).places) {
        SCOPED_TRACE(ControlName(place.name, place.index).toStdString());
        const QWidget* control = FindControl<QWidget>(&form, place.name, place.index);
        EXPECT_EQ(control->geometry(), place.rect.translated(origin));
        // The layout's sizes at scale 1: 9.75 points for the foods and Moins, 12 for the
        // commands, Fixedsys's 9 for the totals, the window's 8.25 for the list.
        const std::map<std::string_view, double> points{{"Command1", 9.75}, {"BtnMoins", 9.75},
                                                        {"Command2", 12.0}, {"Command4", 12.0},
                                                        {"LblKCal", 9.0},   {"Label4", 8.25}};
        EXPECT_NEAR(control->font().pointSizeF(), points.at(place.name) * scale, 1e-6);
    }
}

QColor PanelColour(QWidget& form, double scale, QPoint origin = {})
{
    return form.grab().toImage().pixelColor(At(scale).panel + origin);
}

const QColor LightOrange(0xFF, 0xC0, 0x80);

class SmallScreen : public Form1Test {};

TEST_F(SmallScreen, TheWindowFitsTheWorkAreaDrawnSmallerAsAWhole)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(area.height(), 565) << "this run's screen is too tall to try this";
    // Framed, inside the area, and as large as it can be there: the height is what stops it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return area.contains(form.frameGeometry()); }, 3000))
        << "frame " << form.frameGeometry().height() << " high, area " << area.height();
    EXPECT_GE(form.frameGeometry().height(), area.height() - 1);
    const double scale = form.Scale();
    EXPECT_DOUBLE_EQ(scale, 496.0 / 565.0);
    EXPECT_EQ(form.size(), At(scale).size);
    ExpectButtonsDrawnAt(form, scale);
    EXPECT_EQ(PanelColour(form, scale), LightOrange);
}

TEST_F(SmallScreen, ClicksAtTheDrawnPlacesReachTheirControls)
{
    const double scale = form.Scale();
    ASSERT_LT(scale, 1.0);
    const auto centre = [&](const char* name, int index = -1) {
        for (const Place& place : At(scale).places)
            if (std::string_view(place.name) == name && place.index == index)
                return place.rect.center();
        ADD_FAILURE() << name << index << " is not written down";
        return QPoint();
    };
    ui.ClickAt(centre("Command1", 0));
    ui.ClickAt(centre("Command1", 37));
    EXPECT_EQ(MenuListText(), QStringLiteral("hamburger\nCoca Cola petit\n"));
    ui.ClickAt(centre("BtnMoins"));
    EXPECT_TRUE(IsShown("LblMoins"));
    ui.ClickAt(centre("Command1", 37));
    EXPECT_EQ(MenuListText(),
              QStringLiteral("hamburger\nCoca Cola petit\nMOINS: Coca Cola petit\n"));

    // The equivalents window opens at the same scale, where it fits, and its button is where
    // that scale puts it.
    double opened = 0;
    const Opened result = OpenAndDrive([&] { ui.ClickAt(centre("Command4")); },
                                       [&](Form2& equivalents) {
                                           opened = equivalents.Scale();
                                           const QRect back = At(opened).back;
                                           FormDriver(equivalents).ClickAt(back.center());
                                       });
    ExpectClosedAndGone(result);
    EXPECT_DOUBLE_EQ(opened, scale);
}

TEST_F(SmallScreen, TheHelpKeepsToTheScreenAndScrolls)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ui.Key(Qt::Key_F1);
    HelpWindow* help = WaitForShown<HelpWindow>();
    ASSERT_NE(help, nullptr);
    EXPECT_LE(help->frameGeometry().height(), area.height());
    const auto* scroll = help->findChild<QScrollArea*>(QStringLiteral("HelpScroll"));
    ASSERT_NE(scroll, nullptr);
    // The keys come last: they are there, below, to scroll to.
    QScrollBar* bar = scroll->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    const QString text = help->findChild<QLabel*>()->text();
    for (const char* key : {"F11", "Ctrl+plus", "Ctrl+moins", "Ctrl+0"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(key))) << key;
    QPointer<HelpWindow> watched(help);
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 3000));
}

class LargeScreen : public Form1Test {
protected:
    static QSize SizeAt(double scale) { return At(scale).size; }

    // Waits for the window's client area to take that size.
    bool Sized(QSize size) const
    {
        return QTest::qWaitFor([&] { return form.size() == size; }, 3000);
    }

    // A small meal, which every change of size must keep.
    void Compose()
    {
        ui.Click("Command1", 0);
        ui.Click("Command1", 37);
        meal = MenuListText();
        totals = Totals();
    }

    void ExpectMealKept() const
    {
        EXPECT_EQ(MenuListText(), meal);
        EXPECT_EQ(Totals(), totals);
    }

    QString meal;
    std::vector<QString> totals;
};

TEST_F(LargeScreen, AtTheNormalSizeTheWindowIsTheLayoutsOwn)
{
    EXPECT_EQ(form.Scale(), 1.0);
    EXPECT_EQ(form.size(), QSize(738, 565));
    ExpectButtonsDrawnAt(form, 1.0);
}

TEST_F(LargeScreen, CtrlPlusAndMinusZoomInStepsAndCtrl0GivesTheNormalSizeBack)
{
    Compose();
    struct Step {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double scale;
    };
    const Step steps[] = {
        {"Ctrl+plus", Qt::Key_Plus, Qt::ControlModifier, 1.1},
        // Plus over "=": the keyboard sends plus, with Shift still held.
        {"Ctrl+Shift+=", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 1.25},
        {"the keypad's plus", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 1.5},
        {"Ctrl+minus", Qt::Key_Minus, Qt::ControlModifier, 1.25},
        {"the keypad's minus", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 1.1},
        {"Ctrl+plus again", Qt::Key_Plus, Qt::ControlModifier, 1.25},
        {"Ctrl+0", Qt::Key_0, Qt::ControlModifier, 1.0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys);
        ui.Key(step.key, step.modifiers);
        EXPECT_TRUE(Sized(SizeAt(step.scale))) << form.width() << " x " << form.height();
        EXPECT_DOUBLE_EQ(form.Scale(), step.scale);
        ExpectButtonsDrawnAt(form, step.scale);
        EXPECT_EQ(PanelColour(form, step.scale), LightOrange);
        EXPECT_TRUE(
            QGuiApplication::primaryScreen()->availableGeometry().contains(form.frameGeometry()));
        ExpectMealKept();
    }
}

TEST_F(LargeScreen, ZoomStopsAtTheWorkArea)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (int i = 0; i < 30; ++i)
        ui.Key(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Scale() > 3.0; }, 3000));
    EXPECT_TRUE(area.contains(form.frameGeometry()));
    // The height stops it: the frame fills it but for the rounding of a pixel.
    EXPECT_GE(form.frameGeometry().height(), area.height() - 2);
}

TEST_F(LargeScreen, F11FillsTheScreenCentredAndEscapeGivesTheWindowBack)
{
    Compose();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ui.Key(Qt::Key_F11);
    ASSERT_TRUE(Sized(screen.size())) << form.width() << " x " << form.height();
    EXPECT_TRUE(form.isFullScreen());
    // The height stops it: 2160 pixels for the layout's 565.
    const double scale = 2160.0 / 565.0;
    EXPECT_NEAR(form.Scale(), scale, 1e-9);
    const QSize drawn = SizeAt(scale);
    const QPoint origin((screen.width() - drawn.width()) / 2,
                        (screen.height() - drawn.height()) / 2);
    ExpectButtonsDrawnAt(form, form.Scale(), origin);
    EXPECT_EQ(PanelColour(form, form.Scale(), origin), LightOrange);
    // Around the layout, the window's own colour.
    EXPECT_EQ(form.grab().toImage().pixelColor(QPoint(2, screen.height() / 2)),
              QColor(0xFF, 0xE0, 0xC0));
    ExpectMealKept();
    // A food at its drawn place.
    ui.ClickAt(At(form.Scale()).places[1].rect.translated(origin).center());
    EXPECT_EQ(MenuListText(), meal + QStringLiteral("Cheeseburger\n"));
    meal = MenuListText();
    totals = Totals();

    ui.Key(Qt::Key_Escape);
    ASSERT_TRUE(Sized(QSize(738, 565))) << form.width() << " x " << form.height();
    EXPECT_FALSE(form.isFullScreen());
    ExpectButtonsDrawnAt(form, 1.0);
    ExpectMealKept();
    // F11 twice comes back too, and Escape at the normal size does nothing.
    ui.Key(Qt::Key_F11);
    ASSERT_TRUE(Sized(screen.size()));
    ui.Key(Qt::Key_F11);
    ASSERT_TRUE(Sized(QSize(738, 565)));
    ui.Key(Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_EQ(form.size(), QSize(738, 565));
    ExpectMealKept();
}

// Where the user has put the window, the keys give it back after any trip through other sizes.
TEST_F(LargeScreen, TheKeysGiveTheWindowBackWhereTheUserHadIt)
{
    const QPoint put(101, 57);
    form.move(put);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry().topLeft() == put; }, 3000));
    const QRect frame = form.frameGeometry();
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Press plus{Qt::Key_Plus, Qt::ControlModifier};
    const Press minus{Qt::Key_Minus, Qt::ControlModifier};
    const Press zero{Qt::Key_0, Qt::ControlModifier};
    const Press f11{Qt::Key_F11, Qt::NoModifier};
    const Press escape{Qt::Key_Escape, Qt::NoModifier};
    struct Trip {
        const char* what;
        std::vector<Press> keys;
    };
    const Trip trips[] = {
        {"Ctrl+plus, Ctrl+0", {plus, zero}},
        {"three steps up, three down", {plus, plus, plus, minus, minus, minus}},
        // Past the work area's foot at 101,57: the steps move the window up on their way.
        {"as large as fits, then Ctrl+0", std::vector<Press>(30, plus)},
        {"F11, Escape", {f11, escape}},
        {"zoomed, F11, F11, Ctrl+0", {plus, f11, f11, zero}},
    };
    for (const Trip& trip : trips) {
        SCOPED_TRACE(trip.what);
        for (const Press& press : trip.keys)
            ui.Key(press.key, press.modifiers);
        if (trip.keys.back().key != zero.key && trip.keys.back().key != escape.key &&
            trip.keys.back().key != minus.key)
            ui.Key(zero.key, zero.modifiers);
        ASSERT_TRUE(Sized(SizeAt(1.0))) << form.width() << " x " << form.height();
        EXPECT_EQ(form.frameGeometry(), frame)
            << form.frameGeometry().x() << "," << form.frameGeometry().y() << " "
            << form.frameGeometry().width() << " x " << form.frameGeometry().height();
    }
}

// The equivalents window opens centred over the menu window, at whatever size that one is.
TEST_F(LargeScreen, TheEquivalentsWindowOpensCentredOverTheMenuWindow)
{
    form.move(40, 30); // off the screen's middle, so that centred over it is not centred
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"zoomed", Qt::Key_Plus, Qt::ControlModifier},
        {"full screen", Qt::Key_F11, Qt::NoModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.Key(c.key, c.modifiers);
        const QPoint centre = form.frameGeometry().center();
        QPoint opened;
        const Opened result = OpenAndDrive([&] { ui.Click("Command4"); },
                                           [&](Form2& equivalents) {
                                               opened = equivalents.frameGeometry().center();
                                               equivalents.close();
                                           });
        ExpectClosedAndGone(result);
        EXPECT_LE((opened - centre).manhattanLength(), 1)
            << opened.x() << "," << opened.y() << " against " << centre.x() << "," << centre.y();
    }
}

// Under the system's own fractional scaling (125 %), each line of a frame must cover as many
// device pixels on every side of every control. What is measured is the picture: from just outside
// a control's edge inwards, the run of pixels of the line's colour.
class ScaledScreen : public Form1Test {
protected:
    struct Edges {
        int top;
        int bottom;
        int left;
        int right;
    };

    // Where a control's edges fall in device pixels: just outside on each side.
    static Edges Outside(const QWidget& window, const QWidget& control, double ratio)
    {
        const QRect r(control.mapTo(&window, QPoint(0, 0)), control.size());
        return {static_cast<int>(std::floor(r.top() * ratio)) - 1,
                static_cast<int>(std::ceil((r.bottom() + 1) * ratio)),
                static_cast<int>(std::floor(r.left() * ratio)) - 1,
                static_cast<int>(std::ceil((r.right() + 1) * ratio))};
    }

    // The runs of colour across each side of control, a quarter, a half and three quarters along;
    // not where it meets another frame (Label1 on Label2), as two lines lie there together.
    static void AddRuns(std::map<int, std::set<std::string>>& widths, const QImage& image,
                        const QWidget& window, const QWidget& control,
                        const std::vector<QRect>& frames, const QColor& colour,
                        const std::string& name)
    {
        const QRect r(control.mapTo(&window, QPoint(0, 0)), control.size());
        const auto meets = [&](QRect other) {
            return other != r && other.intersects(r.adjusted(0, -1, 0, 1)) && !other.intersects(r);
        };
        const bool shared = std::any_of(frames.begin(), frames.end(), meets);
        const double ratio = image.devicePixelRatio();
        const Edges e = Outside(window, control, ratio);
        for (const double along : {0.25, 0.5, 0.75}) {
            const int x = static_cast<int>(std::lround(e.left + along * (e.right - e.left)));
            const int y = static_cast<int>(std::lround(e.top + along * (e.bottom - e.top)));
            if (!shared) {
                widths[LineRun(image, {x, e.top}, {0, 1}, colour)].insert(name + " top");
                widths[LineRun(image, {x, e.bottom}, {0, -1}, colour)].insert(name + " bottom");
            }
            widths[LineRun(image, {e.left, y}, {1, 0}, colour)].insert(name + " left");
            widths[LineRun(image, {e.right, y}, {-1, 0}, colour)].insert(name + " right");
        }
    }

    // The line widths the window's frames have, each with where it was seen.
    std::map<int, std::set<std::string>> FrameLines(QWidget& window,
                                                    std::span<const ControlRow> labels,
                                                    std::span<const ControlRow> buttons) const
    {
        const QImage image = window.grab().toImage();
        std::map<int, std::set<std::string>> widths;
        std::vector<const QWidget*> bordered;
        std::vector<QRect> frames;
        for (const ControlRow& row : labels)
            if ((row.flags & ControlFlag::Border) != 0) {
                bordered.push_back(FindControl<QWidget>(&window, row.name, row.index));
                frames.emplace_back(bordered.back()->mapTo(&window, QPoint(0, 0)),
                                    bordered.back()->size());
            }
        for (const QWidget* control : bordered)
            AddRuns(widths, image, window, *control, frames, Qt::black,
                    control->objectName().toStdString());
        // A button's bevel: white above and left, black below and right.
        for (const ControlRow& row : buttons) {
            const auto* button = FindControl<QWidget>(&window, row.name, row.index);
            const double ratio = image.devicePixelRatio();
            const Edges e = Outside(window, *button, ratio);
            const int x = (e.left + e.right) / 2;
            const int y = (e.top + e.bottom) / 2;
            const std::string name = ControlName(row.name, row.index).toStdString();
            widths[LineRun(image, {x, e.top}, {0, 1}, Qt::white)].insert(name + " top");
            widths[LineRun(image, {e.left, y}, {1, 0}, Qt::white)].insert(name + " left");
            widths[LineRun(image, {x, e.bottom}, {0, -1}, Qt::black)].insert(name + " bottom");
            widths[LineRun(image, {e.right, y}, {-1, 0}, Qt::black)].insert(name + " right");
        }
        return widths;
    }

    static std::string Described(const std::map<int, std::set<std::string>>& widths)
    {
        std::string text;
        for (const auto& [width, where] : widths) {
            text += std::to_string(width) + " px:";
            int shown = 0;
            for (const std::string& side : where)
                if (shown++ < 6)
                    text += " " + side + ",";
            text += " (" + std::to_string(where.size()) + ")\n";
        }
        return text;
    }
};

TEST_F(ScaledScreen, FrameLinesHaveOneWidthAllRoundAtEveryZoom)
{
    ASSERT_DOUBLE_EQ(form.devicePixelRatioF(), 1.25);
    struct Step {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Step steps[] = {
        {"Ctrl+minus", Qt::Key_Minus, Qt::ControlModifier},
        {"Ctrl+minus again", Qt::Key_Minus, Qt::ControlModifier},
        {"F11", Qt::Key_F11, Qt::NoModifier},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys);
        if (step.key != Qt::Key_unknown) {
            const double before = form.Scale();
            ui.Key(step.key, step.modifiers);
            ASSERT_TRUE(QTest::qWaitFor([&] { return form.Scale() != before; }, 3000));
            QTest::qWait(50);
        }
        const auto widths = FrameLines(form, Form1Layout::Labels(), Form1Layout::Buttons());
        EXPECT_EQ(widths.size(), 1U) << "at scale " << form.Scale() << ":\n" << Described(widths);
        EXPECT_EQ(widths.begin()->first,
                  std::max(1L, std::lround(form.Scale() * form.devicePixelRatioF())));
    }
}

TEST_F(ScaledScreen, TheEquivalentsWindowsFrameLinesHaveOneWidthAllRound)
{
    std::map<int, std::set<std::string>> widths;
    const Opened result = OpenAndDrive([&] { ui.Click("Command4"); },
                                       [&](Form2& equivalents) {
                                           widths = FrameLines(equivalents, Form2Layout::Labels(),
                                                               Form2Layout::Buttons());
                                           equivalents.close();
                                       });
    ExpectClosedAndGone(result);
    EXPECT_EQ(widths.size(), 1U) << Described(widths);
    EXPECT_EQ(widths.begin()->first, 1);
}

} // namespace
