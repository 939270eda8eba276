// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_window_on_desktop.h"
#include "states_seen.h"
#include "weston.h"

#include "windows/form2_opener.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

class WaylandMenuWindow : public MenuWindowOnDesktop {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    bool BackToNormal() const
    {
        return form.windowState() == Qt::WindowNoState && form.size() == MenuWindowSize;
    }
};

TEST_F(WaylandMenuWindow, ClickAddsAFood)
{
    EXPECT_EQ(form.size(), MenuWindowSize);
    Compose();
}

// A maximised or full-screen configure must be obeyed by the surface, or the compositor ends the
// connection and the program with it; the window then goes back to its own size and state.
TEST_F(WaylandMenuWindow, MaximisedOrFullScreenKeepsRunningWithTheMeal)
{
    Compose();
    struct Request {
        const char* what;
        Qt::WindowState state;
    };
    for (const Request& request : {Request{"maximised", Qt::WindowMaximized},
                                   Request{"full screen", Qt::WindowFullScreen}}) {
        SCOPED_TRACE(request.what);
        const StatesSeen seen(form);
        form.windowHandle()->setWindowStates(request.state);
        ASSERT_TRUE(WaitUntil([&] { return seen.Went(request.state) && BackToNormal(); }))
            << "state " << form.windowState() << ", " << form.width() << " x " << form.height();
        // The compositor's size was taken before going back, or the connection would be gone.
        EXPECT_GT(seen.Largest().width(), MenuWindowSize.width());
        ExpectMealKept();
    }
    ExpectStillAdding(); // still connected
}

// The headless compositor has no keyboard to give the window keys with: its keys' actions are
// triggered as the keys would (their keys are tried offscreen and under openbox).
TEST_F(WaylandMenuWindow, ItsOwnFullScreenAndZoomComeBackToTheNormalSize)
{
    Compose();
    const auto press = [this](const QKeySequence& key) {
        for (QAction* action : form.actions())
            if (action->shortcuts().contains(key) && action->isEnabled())
                return action->trigger();
        ADD_FAILURE() << "no action for " << key.toString().toStdString();
    };
    const StatesSeen seen(form);
    press(QKeySequence(Qt::Key_F11));
    ASSERT_TRUE(WaitUntil([&] {
        return form.isFullScreen() && form.size() == form.screen()->geometry().size();
    })) << "state "
        << form.windowState() << ", " << form.width() << " x " << form.height();
    ExpectMealKept();
    press(QKeySequence(Qt::Key_Escape));
    ASSERT_TRUE(WaitUntil([&] { return BackToNormal(); }))
        << "state " << form.windowState() << ", " << form.width() << " x " << form.height();
    EXPECT_TRUE(seen.Went(Qt::WindowFullScreen));
    ExpectMealKept();

    // A zoom step as large as the compositor's output lets it, then the normal size again.
    press(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    ASSERT_TRUE(WaitUntil([&] { return form.width() > MenuWindowSize.width(); }))
        << form.width() << " x " << form.height() << " in a frame of "
        << form.frameGeometry().width() << " x " << form.frameGeometry().height()
        << " on an output of " << form.screen()->availableGeometry().width() << " x "
        << form.screen()->availableGeometry().height();
    EXPECT_LE(form.height(), form.screen()->availableGeometry().height());
    press(QKeySequence(Qt::CTRL | Qt::Key_0));
    ASSERT_TRUE(WaitUntil([&] { return BackToNormal(); }))
        << "state " << form.windowState() << ", " << form.width() << " x " << form.height();
    ExpectMealKept();
    ExpectStillAdding(); // still connected
}

TEST_F(WaylandMenuWindow, KeepsItsSizeWhenResized)
{
    Compose();
    form.windowHandle()->resize(900, 700);
    ASSERT_TRUE(WaitUntil([&] { return BackToNormal(); }))
        << form.width() << " x " << form.height();
    ExpectMealKept();
}

// The equivalents window is sizable: maximised, resized and closed by the compositor (which asks
// the window to close, as its title-bar button does), it leaves the menu window with its meal.
TEST_F(WaylandMenuWindow, EquivalentsWindowMaximisedResizedAndClosed)
{
    Compose();
    bool maximised = false;
    bool resized = false;
    const Opened opened = OpenAndDrive(
        [&] { ui.Click("Command4"); },
        [&](Form2& equivalents) {
            equivalents.windowHandle()->showMaximized();
            maximised = WaitUntil([&] { return equivalents.width() > 1000; });
            equivalents.windowHandle()->showNormal();
            // Resizing is the program's to do only once the compositor has configured
            // the normal state again.
            const bool normal = WaitUntil([&] { return equivalents.width() < 1000; });
            equivalents.windowHandle()->resize(500, 400);
            resized = normal && WaitUntil([&] { return equivalents.size() == QSize(500, 400); });
            equivalents.windowHandle()->close();
        },
        Readiness::Exposed);
    ExpectClosedAndGone(opened);
    EXPECT_TRUE(maximised);
    EXPECT_TRUE(resized);
    ExpectMealKept();
    ExpectStillAdding();
}

// Closing the window, as the compositor asks it to, ends the program with status 0.
TEST_F(WaylandMenuWindow, ClosingEndsTheProgramWithZero)
{
    Compose();
    QTimer::singleShot(0, &form, [this] { form.windowHandle()->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

// What the real program tells the compositor, read from its side of the connection.
struct ProgramRun {
    bool stayedUp = false;
    QString protocol; // the requests it sent, as libwayland-client logs them
};

ProgramRun RunTavelo(const QProcessEnvironment& environment)
{
    QProcess tavelo;
    QProcessEnvironment withLog = environment;
    withLog.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    tavelo.setProcessEnvironment(withLog);
    tavelo.start(QStringLiteral(TAVELO_BINARY), {});
    ProgramRun run;
    if (!tavelo.waitForStarted(5000))
        return run;
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired() && !run.protocol.contains(QStringLiteral("wl_surface@")) &&
           tavelo.state() == QProcess::Running) {
        tavelo.waitForReadyRead(100);
        run.protocol += QString::fromLocal8Bit(tavelo.readAllStandardError());
    }
    run.stayedUp = !tavelo.waitForFinished(1000);
    run.protocol += QString::fromLocal8Bit(tavelo.readAllStandardError());
    tavelo.kill();
    tavelo.waitForFinished(5000);
    return run;
}

QProcessEnvironment WaylandOnly()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    return environment;
}

// The desktop entry's file name, which a Wayland desktop matches with the window's app id.
TEST(WaylandProgram, RunsWithoutX11AndGivesTheDesktopEntryAsAppId)
{
    const ProgramRun run = RunTavelo(WaylandOnly());
    EXPECT_TRUE(run.stayedUp) << run.protocol.right(2000).toStdString();
    const QRegularExpression appId(
        QStringLiteral("xdg_toplevel@\\d+\\.set_app_id\\(\"([^\"]*)\"\\)"));
    const QRegularExpressionMatch match = appId.match(run.protocol);
    ASSERT_TRUE(match.hasMatch()) << run.protocol.right(2000).toStdString();
    EXPECT_EQ(match.captured(1), QStringLiteral("org.tavelo.Tavelo"));
    EXPECT_TRUE(QFile::exists(QStringLiteral(TAVELO_SOURCE_DIR "/packaging/") + match.captured(1) +
                              QStringLiteral(".desktop")));
}

// An X11 display named but not there: the program falls back to the Wayland one it also has.
TEST(WaylandProgram, FallsBackToWaylandWhenTheX11DisplayIsGone)
{
    QProcessEnvironment environment = WaylandOnly();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":7321"));
    const ProgramRun run = RunTavelo(environment);
    EXPECT_TRUE(run.stayedUp);
    EXPECT_TRUE(run.protocol.contains(QStringLiteral("xdg_toplevel@")))
        << run.protocol.right(2000).toStdString();
}

} // namespace

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) // the cases' names need no desktop
        return RUN_ALL_TESTS();
    Weston weston;
    if (!weston.Start()) {
        std::fprintf(stderr, "%s\n", weston.Problem().toLocal8Bit().constData());
        return 1;
    }
    qputenv("XDG_RUNTIME_DIR", weston.RuntimeDir());
    qputenv("WAYLAND_DISPLAY", Weston::SocketName());
    qputenv("QT_QPA_PLATFORM", "wayland");
    qunsetenv("DISPLAY");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
