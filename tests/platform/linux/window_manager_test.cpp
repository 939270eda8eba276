// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_window_on_desktop.h"
#include "openbox_desktop.h"
#include "states_seen.h"
#include "x11_client.h"

#include "windows/form2_opener.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <functional>

// Under a real window manager, Debian's openbox, on the test's own Xvfb: what the window
// manager makes of both windows, and what it is allowed to do to them. A second connection plays
// the pager and the panel a desktop has.

namespace {

using namespace X11Client;

constexpr int PanelHeight = 120; // a panel along the top of the screen, reserved by its strut

xcb_connection_t* desktop = nullptr; // the pager's and the panel's connection

QRect WorkArea()
{
    const auto area = Values(desktop, Root(desktop), "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    if (area.size() < 4)
        return {};
    return {static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
            static_cast<int>(area[3])};
}

xcb_window_t Id(QWidget& window)
{
    return static_cast<xcb_window_t>(window.winId());
}

// The window manager has taken the window when it has told what may be done with it.
bool Managed(xcb_window_t window)
{
    return !Atoms(desktop, window, "_NET_WM_ALLOWED_ACTIONS").empty();
}

class MenuWindowUnderOpenbox : public MenuWindowOnDesktop {
protected:
    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_TRUE(WaitUntil([this] { return Managed(Id(form)); }));
    }

    QRect Client() const { return ClientRect(desktop, Id(const_cast<Form1&>(form))); }
};

TEST_F(MenuWindowUnderOpenbox, CentredInTheWorkAreaWithNoMaximiseOrResize)
{
    const QRect area = WorkArea();
    ASSERT_EQ(area.top(), PanelHeight) << "the panel's strut was not taken";
    const QRect rect = Client();
    EXPECT_EQ(rect.size(), MenuWindowSize);
    EXPECT_LE(std::abs(rect.center().x() - area.center().x()), 1) << rect.x();
    EXPECT_LE(std::abs(rect.center().y() - area.center().y()), 1) << rect.y();
    EXPECT_TRUE(area.contains(FrameRect(desktop, Id(form))));

    // Openbox reads the frame's Motif hints for moving and resizing alone, and keeps minimising
    // whatever they say; its maximising goes with resizing, which the fixed size refuses.
    const auto actions = Atoms(desktop, Id(form), "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(Has(actions, desktop, "_NET_WM_ACTION_CLOSE"));
    for (const char* refused :
         {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        EXPECT_FALSE(Has(actions, desktop, refused)) << refused;
}

// Openbox refuses to maximise or resize a window of fixed size, but makes it full-screen; the
// window then asks to go back, and comes back where it was.
TEST_F(MenuWindowUnderOpenbox, KeepsItsSizeWhenAskedToMaximiseOrResize)
{
    Compose();
    const QRect before = Client();
    constexpr std::uint32_t Add = 1;
    constexpr std::uint32_t FromPager = 2;
    struct Request {
        const char* what;
        std::function<void()> send;
        bool granted; // openbox does it before the window goes back
    };
    const std::vector<Request> requests = {
        {"maximise",
         [&] {
             SendToRoot(desktop, Id(form), "_NET_WM_STATE", Add,
                        Atom(desktop, "_NET_WM_STATE_MAXIMIZED_VERT"),
                        Atom(desktop, "_NET_WM_STATE_MAXIMIZED_HORZ"), FromPager);
         },
         false},
        {"full screen",
         [&] {
             SendToRoot(desktop, Id(form), "_NET_WM_STATE", Add,
                        Atom(desktop, "_NET_WM_STATE_FULLSCREEN"), 0, FromPager);
         },
         true},
        {"resize",
         [&] {
             // Gravity from the hints; width and height given.
             SendToRoot(desktop, Id(form), "_NET_MOVERESIZE_WINDOW",
                        (1U << 10) | (1U << 11) | (FromPager << 12), 0, 0, 1000, 700);
         },
         false},
    };
    for (const Request& request : requests) {
        SCOPED_TRACE(request.what);
        const StatesSeen seen(form);
        request.send();
        QTest::qWait(300); // time for the window manager to act, or to refuse without a word
        EXPECT_TRUE(WaitUntil([&] {
            const auto state = Atoms(desktop, Id(form), "_NET_WM_STATE");
            return Client() == before && !Has(state, desktop, "_NET_WM_STATE_FULLSCREEN") &&
                   !Has(state, desktop, "_NET_WM_STATE_MAXIMIZED_VERT") &&
                   !Has(state, desktop, "_NET_WM_STATE_MAXIMIZED_HORZ");
        })) << Client().x()
            << "," << Client().y() << " " << Client().width() << " x " << Client().height();
        EXPECT_EQ(seen.Went(Qt::WindowFullScreen), request.granted);
        EXPECT_EQ(form.size(), MenuWindowSize);
        ExpectMealKept();
    }
}

TEST_F(MenuWindowUnderOpenbox, ComesBackWithItsMealAfterMinimising)
{
    Compose();
    constexpr std::uint32_t Iconic = 3;
    SendToRoot(desktop, Id(form), "WM_CHANGE_STATE", Iconic);
    ASSERT_TRUE(WaitUntil([this] { return !form.windowHandle()->isExposed(); }));
    constexpr std::uint32_t FromPager = 2;
    SendToRoot(desktop, Id(form), "_NET_ACTIVE_WINDOW", FromPager, XCB_CURRENT_TIME);
    ASSERT_TRUE(WaitUntil([this] { return form.windowHandle()->isExposed(); }));
    EXPECT_EQ(Client().size(), MenuWindowSize);
    ExpectMealKept();
    ExpectStillAdding();
}

// The equivalents window goes where the window manager puts new windows, which is never under
// the panel, and its title-bar button (the window manager's close) brings the menu window back.
TEST_F(MenuWindowUnderOpenbox, EquivalentsWindowOnScreenAndClosedByTheWindowManager)
{
    Compose();
    QRect frame;
    QRect area;
    const Opened opened = OpenAndDrive(
        [this] { ui.Click("Command4"); },
        [&](Form2& equivalents) {
            ASSERT_TRUE(WaitUntil([&] { return Managed(Id(equivalents)); }));
            frame = FrameRect(desktop, Id(equivalents));
            area = WorkArea();
            constexpr std::uint32_t FromPager = 2;
            SendToRoot(desktop, Id(equivalents), "_NET_CLOSE_WINDOW", XCB_CURRENT_TIME, FromPager);
        });
    ExpectClosedAndGone(opened);
    EXPECT_TRUE(area.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " "
                                      << frame.width() << " x " << frame.height();
    EXPECT_GE(frame.top(), PanelHeight);
    ExpectMealKept();
}

// The real program: its window's class is what the desktop entry names, so a desktop finds the
// entry's icon and name for it; and the window manager's close ends it with status 0.
TEST(ProgramUnderOpenbox, ClassMatchesTheDesktopEntryAndCloseEndsWithZero)
{
    QFile entry(QStringLiteral(TAVELO_SOURCE_DIR "/packaging/org.tavelo.Tavelo.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch wmClass =
        QRegularExpression(QStringLiteral("^StartupWMClass=(.*)$"),
                           QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(entry.readAll()));
    ASSERT_TRUE(wmClass.hasMatch());

    QProcess tavelo;
    tavelo.setProcessChannelMode(QProcess::ForwardedChannels);
    tavelo.start(QStringLiteral(TAVELO_BINARY), {});
    ASSERT_TRUE(tavelo.waitForStarted(5000));
    xcb_window_t window = XCB_WINDOW_NONE;
    ASSERT_TRUE(WaitUntil([&] {
        for (const std::uint32_t client :
             Values(desktop, Root(desktop), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
            const auto pid = Values(desktop, client, "_NET_WM_PID", XCB_ATOM_CARDINAL);
            if (!pid.empty() && pid[0] == static_cast<std::uint32_t>(tavelo.processId()))
                window = client;
        }
        return window != XCB_WINDOW_NONE;
    })) << "the program's window never reached the window manager";
    const QByteArray classes = Bytes(desktop, window, XCB_ATOM_WM_CLASS);
    const QList<QByteArray> parts = classes.split('\0');
    ASSERT_GE(parts.size(), 2) << classes.toStdString();
    EXPECT_EQ(QString::fromLatin1(parts[0]), wmClass.captured(1)); // the instance
    EXPECT_EQ(QString::fromLatin1(parts[1]), wmClass.captured(1)); // the class
    EXPECT_FALSE(
        Has(Atoms(desktop, window, "_NET_WM_STATE"), desktop, "_NET_WM_STATE_SKIP_TASKBAR"))
        << "out of the taskbar, openbox leaves the window out of Alt+Tab too";

    SendToRoot(desktop, window, "_NET_CLOSE_WINDOW", XCB_CURRENT_TIME, 2);
    ASSERT_TRUE(tavelo.waitForFinished(10000));
    EXPECT_EQ(tavelo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tavelo.exitCode(), 0);
}

// Openbox, started and stopped with the run.
class Openbox {
public:
    ~Openbox()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000))
                process_.kill();
        }
    }

    // Starts it and waits until it has taken the panel in.
    QString Start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (program.isEmpty())
            return QStringLiteral("openbox is not installed (Debian package openbox)");
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // It ends with the test even when the test crashes or is killed before it can stop it.
        process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process_.start(program, {QStringLiteral("--sm-disable")});
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
            if (WorkArea().top() == PanelHeight)
                return {};
            process_.waitForFinished(20);
        }
        return QStringLiteral("openbox did not start, or did not reserve the panel's strut");
    }

private:
    QProcess process_;
};

// A panel as desktops have one: a dock window that reserves a strip along the top. It is there
// before the window manager starts, which takes it in with the windows it finds.
void ShowPanel()
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(desktop)).data;
    const xcb_window_t panel = xcb_generate_id(desktop);
    xcb_create_window(desktop, XCB_COPY_FROM_PARENT, panel, screen->root, 0, 0,
                      screen->width_in_pixels, PanelHeight, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, 0, nullptr);
    const xcb_atom_t dock = Atom(desktop, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(desktop, XCB_PROP_MODE_REPLACE, panel, Atom(desktop, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dock);
    const std::uint32_t strut[12] = {
        0, 0, PanelHeight, 0, 0, 0, 0, 0, 0, screen->width_in_pixels - 1u, 0, 0};
    xcb_change_property(desktop, XCB_PROP_MODE_REPLACE, panel,
                        Atom(desktop, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12, strut);
    xcb_map_window(desktop, panel);
    xcb_flush(desktop);
}

} // namespace

xcb_connection_t* Desktop()
{
    return desktop;
}

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) // the cases' names need no desktop
        return RUN_ALL_TESTS();
    desktop = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(desktop) != 0) {
        std::fputs("no X server: run under tests/with_display.py (Debian package xvfb)\n", stderr);
        return 1;
    }
    int status = 1;
    {
        ShowPanel();
        Openbox openbox;
        const QString problem = openbox.Start();
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
        } else {
            qputenv("QT_QPA_PLATFORM", "xcb");
            QApplication app(argc, argv);
            status = RUN_ALL_TESTS();
        }
    }
    xcb_disconnect(desktop);
    return status;
}
