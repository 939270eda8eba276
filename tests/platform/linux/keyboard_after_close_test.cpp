// SPDX-License-Identifier: GPL-3.0-or-later
#include "openbox_desktop.h"
#include "wait_for.h"
#include "x11_client.h"

#include "controls/twips.h"
#include "core/aliments.h"
#include "layouts/form1_layout.h"
#include "layouts/form2_layout.h"
#include "layouts/layout_row.h"
#include "windows/focus_order.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The real program under openbox, driven by a keyboard alone as a pupil without a mouse would,
// through XTest (xdotool): after each of its windows closes, the menu window has the keyboard
// again, with the focus where it was, and a pupil who went to another program gets back to it.

namespace {

using namespace X11Client;

xcb_window_t ActiveWindow()
{
    const auto active = Values(Desktop(), Root(Desktop()), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return active.empty() ? static_cast<xcb_window_t>(XCB_WINDOW_NONE) : active.front();
}

QString Title(xcb_window_t window)
{
    return QString::fromUtf8(Bytes(Desktop(), window, Atom(Desktop(), "_NET_WM_NAME")));
}

// What a user types, through the X server's test extension as a keyboard would send it.
void Keys(const QStringList& keys)
{
    QProcess xdotool;
    xdotool.start(
        QStringLiteral("xdotool"),
        QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + keys);
    ASSERT_TRUE(xdotool.waitForFinished(10000));
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

void Type(const QString& text)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("type"), text});
    ASSERT_TRUE(xdotool.waitForFinished(10000));
}

// A click at the centre of a control of a window, from its layout table.
void Click(xcb_window_t window, std::span<const ControlRow> layout, const char* control)
{
    const ControlRow& row = LayoutRow(layout, control);
    const QPoint at = ClientRect(Desktop(), window).topLeft() +
                      TwipsRect(row.left, row.top, row.width, row.height).center();
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                   QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(xdotool.waitForFinished(10000));
}

// The foods of the meal, as "Copier le repas" put them on the clipboard: the first cell of each
// line between the headings and the totals.
QStringList CopiedFoods()
{
    QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    QStringList foods;
    for (qsizetype i = 1; i < lines.size() && !lines[i].startsWith(QLatin1String("Total")); ++i)
        foods << lines[i].section(QLatin1Char('\t'), 0, 0);
    return foods;
}

QString FoodAt(const FocusStop& stop)
{
    return Aliments::At(stop.index).Nom;
}

class KeyboardAfterClose : public ::testing::Test {
protected:
    void SetUp() override
    {
        Aliments::Fill(); // the names the buttons show
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_FAIL() << "xdotool is not installed (Debian package xdotool)";
        tavelo.setProcessChannelMode(QProcess::ForwardedChannels);
        tavelo.start(QStringLiteral(TAVELO_BINARY), {});
        ASSERT_TRUE(tavelo.waitForStarted(5000));
        ASSERT_TRUE(WaitFor([this] {
            for (const std::uint32_t client :
                 Values(Desktop(), Root(Desktop()), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
                const auto pid = Values(Desktop(), client, "_NET_WM_PID", XCB_ATOM_CARDINAL);
                if (!pid.empty() && pid[0] == static_cast<std::uint32_t>(tavelo.processId()))
                    menu = client;
            }
            return menu != XCB_WINDOW_NONE;
        })) << "the program's window never reached the window manager";
    }

    void TearDown() override
    {
        tavelo.kill();
        tavelo.waitForFinished(5000);
    }

    // Waits until the window manager has made a window of that title, other than the menu
    // window, the active one.
    xcb_window_t ActiveWindowTitled(const QString& title) const
    {
        xcb_window_t found = XCB_WINDOW_NONE;
        EXPECT_TRUE(WaitFor([&] {
            found = ActiveWindow();
            return found != XCB_WINDOW_NONE && found != menu && Title(found) == title;
        })) << "no active window \""
            << title.toStdString() << "\"; active: \"" << Title(ActiveWindow()).toStdString()
            << "\"";
        return found;
    }

    bool MenuWindowActive() const
    {
        return WaitFor([this] { return ActiveWindow() == menu; });
    }

    // Copies the meal with Ctrl+C and waits until the clipboard shows the foods expected.
    void ExpectMeal(const QStringList& foods)
    {
        Keys({QStringLiteral("ctrl+c")});
        EXPECT_TRUE(WaitFor([&] { return CopiedFoods() == foods; }, 3000))
            << "copied: " << CopiedFoods().join(QLatin1Char('|')).toStdString();
    }

    QProcess tavelo;
    xcb_window_t menu = XCB_WINDOW_NONE;
};

TEST_F(KeyboardAfterClose, TheMenuWindowHasTheKeyboardAtStartAndAfterEveryWindowCloses)
{
    ASSERT_TRUE(MenuWindowActive()) << "the menu window was not active at start";
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString unwritable = QDir(folder.path()).filePath(QStringLiteral("absent/repas.pdf"));
    // The name a class's first save wrote, which the second offers again.
    const QString taken = QDir(folder.path()).filePath(QStringLiteral("repas.pdf"));
    {
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a sheet");
    }

    struct Round {
        const char* what;
        QString title;              // of the window that opens
        std::function<void()> open; // from the menu window
        std::function<void(xcb_window_t)> close;
        QStringList keysAfter; // then, in the menu window, before Space
        int stepsOn;           // how far along the focus order that leads
    };
    const auto keys = [](QStringList list) {
        return [list] {
            Keys(list);
        };
    };
    const auto closeBy = [](QStringList list) {
        return [list](xcb_window_t) {
            Keys(list);
        };
    };
    // Ctrl+S, the name typed over the one offered, and Return; the save dialog's window.
    const auto SaveAs = [this](const QString& path) {
        Keys({QStringLiteral("ctrl+s")});
        const xcb_window_t dialog =
            ActiveWindowTitled(QStringLiteral("Enregistrer le repas en PDF"));
        EXPECT_NE(dialog, XCB_WINDOW_NONE) << "no save dialog";
        Keys({QStringLiteral("ctrl+a")});
        Type(path);
        Keys({QStringLiteral("Return")});
        return dialog;
    };
    const QStringList tab{QStringLiteral("Tab")};
    // Back from Equivalences, which a click opened, the focus is on that button, the last stop.
    const QStringList backThree(3, QStringLiteral("shift+Tab"));
    const std::vector<Round> rounds = {
        {"help", QStringLiteral("Aide de Tavelo"), keys({QStringLiteral("F1")}),
         closeBy({QStringLiteral("Escape")}), tab, 1},
        {"about, from the menu that the Menu key opens", QStringLiteral("À propos de Tavelo"),
         keys({QStringLiteral("Menu"), QStringLiteral("Up"), QStringLiteral("Up"),
               QStringLiteral("Up"), QStringLiteral("Return")}),
         closeBy({QStringLiteral("Return")}), tab, 1},
        {"about, from the menu that Shift+F10 opens", QStringLiteral("À propos de Tavelo"),
         keys({QStringLiteral("shift+F10"), QStringLiteral("Up"), QStringLiteral("Up"),
               QStringLiteral("Up"), QStringLiteral("Return")}),
         closeBy({QStringLiteral("Return")}), tab, 1},
        {"the save dialog, cancelled", QStringLiteral("Enregistrer le repas en PDF"),
         keys({QStringLiteral("ctrl+s")}), closeBy({QStringLiteral("Escape")}), tab, 1},
        {"a save that fails, and its message", QStringLiteral("Tavelo"),
         [&] { SaveAs(unwritable); }, closeBy({QStringLiteral("Return")}), tab, 1},
        // The question has the dialog's title; its default is no.
        {"a file replaced after the question", QStringLiteral("Enregistrer le repas en PDF"),
         [&] {
             const xcb_window_t dialog = SaveAs(taken);
             EXPECT_TRUE(WaitFor([&] {
                 const xcb_window_t active = ActiveWindow();
                 return active != dialog && active != menu && active != XCB_WINDOW_NONE;
             })) << "no question";
         },
         [&](xcb_window_t) {
             Keys({QStringLiteral("shift+Tab"), QStringLiteral("space")});
             EXPECT_TRUE(WaitFor([&] {
                 QFile file(taken);
                 return file.open(QIODevice::ReadOnly) && file.read(4) == "%PDF";
             })) << "the file was not replaced by the sheet";
         },
         tab, 1},
        {"Equivalences, closed by its button", QStringLiteral("Equivalence DEPENSE"),
         [&] { Click(menu, Form1Layout::Buttons(), "Command4"); },
         [](xcb_window_t window) { Click(window, Form2Layout::Buttons(), "BtnQuit"); }, backThree,
         -3},
        {"Equivalences, closed by the window manager", QStringLiteral("Equivalence DEPENSE"),
         [&] { Click(menu, Form1Layout::Buttons(), "Command4"); },
         [](xcb_window_t window) {
             constexpr std::uint32_t FromPager = 2;
             SendToRoot(Desktop(), window, "_NET_CLOSE_WINDOW", XCB_CURRENT_TIME, FromPager);
         },
         backThree, -3},
    };

    const std::vector<FocusStop> order = MenuFocusOrder();
    const auto stops = static_cast<int>(order.size());
    int focus = 0; // Command2 holds the focus at first
    QStringList foods;
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.what);
        round.open();
        const xcb_window_t opened = ActiveWindowTitled(round.title);
        ASSERT_NE(opened, XCB_WINDOW_NONE);
        round.close(opened);
        ASSERT_TRUE(MenuWindowActive())
            << "active after closing: \"" << Title(ActiveWindow()).toStdString() << "\"";
        // A click on Equivalences gave that button the focus.
        if (round.stepsOn < 0)
            focus = stops - 1;
        Keys(round.keysAfter + QStringList{QStringLiteral("space")});
        focus = (focus + round.stepsOn + stops) % stops;
        ASSERT_STREQ(order[static_cast<std::size_t>(focus)].name, "Command1");
        foods << FoodAt(order[static_cast<std::size_t>(focus)]);
        ExpectMeal(foods);
    }
    EXPECT_EQ(tavelo.state(), QProcess::Running);
}

// Another program's window, as a pupil opens one over Tavelo: a plain X window of the test's
// own, made active as a click on it or on its taskbar entry would; closed when it goes.
class OtherProgram {
public:
    OtherProgram()
        : window_(xcb_generate_id(Desktop()))
    {
        xcb_connection_t* const desktop = Desktop();
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(desktop)).data;
        xcb_create_window(desktop, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1000, 800, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const QByteArray title = Name.toUtf8();
        xcb_change_property(desktop, XCB_PROP_MODE_REPLACE, window_, Atom(desktop, "_NET_WM_NAME"),
                            Atom(desktop, "UTF8_STRING"), 8,
                            static_cast<std::uint32_t>(title.size()), title.constData());
        xcb_map_window(desktop, window_);
        xcb_flush(desktop);
    }
    ~OtherProgram()
    {
        xcb_destroy_window(Desktop(), window_);
        xcb_flush(Desktop());
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Once the window manager has taken it: asks for it to be the active window, as a pager
    // does, and tells whether it became so.
    bool Activate() const
    {
        if (!WaitFor(
                [this] { return !Atoms(Desktop(), window_, "_NET_WM_ALLOWED_ACTIONS").empty(); }))
            return false;
        constexpr std::uint32_t FromPager = 2;
        SendToRoot(Desktop(), window_, "_NET_ACTIVE_WINDOW", FromPager, XCB_CURRENT_TIME);
        return WaitFor([this] { return ActiveWindow() == window_; });
    }

    static inline const QString Name = QStringLiteral("Autre programme");

private:
    const xcb_window_t window_;
};

// A pupil who goes to another program comes back by the keyboard alone: Alt+Tab, which openbox
// gives only the windows it would list in a taskbar, reaches the menu window, and when the other
// program closes the keyboard goes back to it; then the keys reach its focused control.
TEST_F(KeyboardAfterClose, TheMenuWindowTakesTheKeyboardBackFromAnotherProgram)
{
    ASSERT_TRUE(MenuWindowActive()) << "the menu window was not active at start";
    const QStringList altTab{QStringLiteral("alt+Tab")};
    struct Round {
        const char* what;
        std::function<void(std::unique_ptr<OtherProgram>&)> comeBack; // with the other one active
    };
    const std::vector<Round> rounds = {
        {"Alt+Tab",
         [&](std::unique_ptr<OtherProgram>&) {
             Keys(altTab);
         }},
        {"the other program closes",
         [](std::unique_ptr<OtherProgram>& other) {
             other.reset();
         }},
        {"Alt+Tab to the menu window minimised meanwhile",
         [&](std::unique_ptr<OtherProgram>&) {
             constexpr std::uint32_t Iconic = 3;
             SendToRoot(Desktop(), menu, "WM_CHANGE_STATE", Iconic);
             ASSERT_TRUE(WaitFor([this] {
                 return Has(Atoms(Desktop(), menu, "_NET_WM_STATE"), Desktop(),
                            "_NET_WM_STATE_HIDDEN");
             })) << "the menu window was not minimised";
             Keys(altTab);
         }},
    };

    const std::vector<FocusStop> order = MenuFocusOrder();
    std::size_t focus = 0; // Command2 holds the focus at first
    QStringList foods;
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.what);
        auto other = std::make_unique<OtherProgram>();
        ASSERT_TRUE(other->Activate())
            << "the other program's window did not become active; active: \""
            << Title(ActiveWindow()).toStdString() << "\"";
        round.comeBack(other);
        ASSERT_TRUE(MenuWindowActive())
            << "active: \"" << Title(ActiveWindow()).toStdString() << "\"";
        EXPECT_FALSE(
            Has(Atoms(Desktop(), menu, "_NET_WM_STATE"), Desktop(), "_NET_WM_STATE_HIDDEN"));
        Keys({QStringLiteral("Tab"), QStringLiteral("space")});
        ++focus;
        ASSERT_STREQ(order[focus].name, "Command1");
        foods << FoodAt(order[focus]);
        ExpectMeal(foods);
    }
}

} // namespace
