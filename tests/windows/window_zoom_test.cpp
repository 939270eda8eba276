// SPDX-License-Identifier: GPL-3.0-or-later
// The menu window on screens of set sizes (the offscreen platform's screen, from the file that
// each run names): drawn smaller where it would not fit, zoomed by the keys, full screen by F11.
// Where each control must be is worked out here from the layout table and the scale, as the
// window should draw it, and a click at that place must reach that control.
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

constexpr double MenuWidth = 738.0; // the layout's client area, in pixels at scale 1
constexpr double MenuHeight = 565.0;

int Scaled(double twips, double scale)
{
    return static_cast<int>(std::lround(twips * scale / 15.0));
}

// Where the window must draw a control of its table at scale, the layout's corner at origin.
QRect Expected(const ControlRow& row, double scale, QPoint origin = {})
{
    const int x = Scaled(row.left, scale);
    const int y = Scaled(row.top, scale);
    return QRect(x, y, Scaled(row.left + row.width, scale) - x,
                 Scaled(row.top + row.height, scale) - y)
        .translated(origin);
}

double PointSize(FontChoice font)
{
    switch (font) {
    case FontChoice::Window:
        return 8.25;
    case FontChoice::Sans975:
    case FontChoice::Sans975Bold:
        return 9.75;
    case FontChoice::Sans12:
        return 12;
    case FontChoice::Fixedsys9:
        return 9;
    }
    return 0;
}

const ControlRow& Row(std::span<const ControlRow> rows, const char* name, int index = -1)
{
    for (const ControlRow& row : rows)
        if (std::string_view(row.name) == name && row.index == index)
            return row;
    ADD_FAILURE() << "no " << name << " in the table";
    return rows.front();
}

// Every button where the table and the scale put it, in its font at the scale's size.
void ExpectButtonsDrawnAt(const QWidget& form, double scale, QPoint origin = {})
{
    for (const ControlRow& row : Form1Layout::Buttons()) {
        SCOPED_TRACE(ControlName(row.name, row.index).toStdString());
        const QWidget* control = FindControl<QWidget>(&form, row.name, row.index);
        EXPECT_EQ(control->geometry(), Expected(row, scale, origin));
        EXPECT_NEAR(control->font().pointSizeF(), PointSize(row.font) * scale, 1e-6);
    }
    // And a label with a font of its own, and one with the window's.
    for (const char* name : {"LblKCal", "Label4"}) {
        SCOPED_TRACE(name);
        const ControlRow& row = Row(Form1Layout::Labels(), name);
        const QWidget* control = FindControl<QWidget>(&form, name);
        EXPECT_EQ(control->geometry(), Expected(row, scale, origin));
        EXPECT_NEAR(control->font().pointSizeF(), PointSize(row.font) * scale, 1e-6);
    }
}

// The panel behind the nutrients, inside its border, at its foot left of the bars, where no
// control in front of it lies.
QColor PanelColour(QWidget& form, double scale, QPoint origin = {})
{
    const ControlRow& panel = Row(Form1Layout::Labels(), "Label19");
    const QPoint inside(Scaled(panel.left + 45, scale),
                        Scaled(panel.top + panel.height - 45, scale));
    return form.grab().toImage().pixelColor(inside + origin);
}

const QColor LightOrange(0xFF, 0xC0, 0x80);

class SmallScreen : public Form1Test {};

TEST_F(SmallScreen, TheWindowFitsTheWorkAreaDrawnSmallerAsAWhole)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(area.height(), MenuHeight) << "this run's screen is too tall to try this";
    // Framed, inside the area, and as large as it can be there: the height is what stops it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return area.contains(form.frameGeometry()); }, 3000))
        << "frame " << form.frameGeometry().height() << " high, area " << area.height();
    EXPECT_GE(form.frameGeometry().height(), area.height() - 1);
    const double scale = form.Scale();
    EXPECT_LT(scale, 1.0);
    EXPECT_EQ(form.size(), QSize(Scaled(11070, scale), Scaled(8475, scale)));
    ExpectButtonsDrawnAt(form, scale);
    EXPECT_EQ(PanelColour(form, scale), LightOrange);
}

TEST_F(SmallScreen, ClicksAtTheDrawnPlacesReachTheirControls)
{
    const double scale = form.Scale();
    ASSERT_LT(scale, 1.0);
    const auto centre = [&](const char* name, int index = -1) {
        return Expected(Row(Form1Layout::Buttons(), name, index), scale).center();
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
                                           const QRect back = Expected(
                                               Row(Form2Layout::Buttons(), "BtnQuit"), opened);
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
    QSize SizeAt(double scale) const { return {Scaled(11070, scale), Scaled(8475, scale)}; }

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
    const double scale = std::min(screen.width() / MenuWidth, screen.height() / MenuHeight);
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
    ui.ClickAt(Expected(Row(Form1Layout::Buttons(), "Command1", 1), form.Scale(), origin).center());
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
