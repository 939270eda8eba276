// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11_client.h"

#include "core/number_text.h"
#include "windows/form1.h"
#include "windows/form2.h"

#include <QProcess>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace X11Client;

// Shows the window on the X server and gives back its _NET_WM_STATE and the skip-taskbar atom.
struct WindowState {
    std::vector<xcb_atom_t> state;
    xcb_atom_t skipTaskbar;
};

// Both answers come over Qt's own connection, so the server handles them after the requests Qt has
// already sent for the window. The exposure check is an EXPECT because a fatal assertion cannot be
// used in a function that returns a value.
WindowState ShownState(QWidget& form)
{
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const auto window = static_cast<xcb_window_t>(form.winId());
    return {Atoms(connection, window, "_NET_WM_STATE"),
            Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR")};
}

TEST(X11, MenuWindowStaysOutOfTheTaskbar)
{
    // On another platform the native X11 interface is null, so the test stops here before
    // ShownState() uses it.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Form1 form(DecimalSeparator(QLocale::system()));
    const auto [state, skip] = ShownState(form);
    // Without this a failed atom request would show up below as a missing taskbar state.
    ASSERT_NE(skip, static_cast<xcb_atom_t>(XCB_ATOM_NONE));
    EXPECT_NE(std::find(state.begin(), state.end(), skip), state.end());
}

TEST(X11, EquivalentsWindowHasItsOwnTaskbarEntry)
{
    Form2 form(QStringLiteral("0"), QStringLiteral("0"), QLatin1Char('.'));
    const auto [state, skip] = ShownState(form);
    EXPECT_EQ(std::find(state.begin(), state.end(), skip), state.end());
    auto* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    // Read after ShownState() has shown the window; an empty result means that no owner window is
    // named.
    const auto window = static_cast<xcb_window_t>(form.winId());
    // Transient windows are commonly left out of the taskbar.
    EXPECT_TRUE(Bytes(connection, window, XCB_ATOM_WM_TRANSIENT_FOR).isEmpty());
}

TEST(X11, ProgramStartsAndStaysUp)
{
    QProcess tavelo;
    tavelo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tavelo.start(QStringLiteral(TAVELO_BINARY), {});
    ASSERT_TRUE(tavelo.waitForStarted(5000));
    // Success is the wait running out: false means that the program was still up after 1.5
    // seconds. It is then killed, as it would not end by itself.
    EXPECT_FALSE(tavelo.waitForFinished(1500)) << "exit code " << tavelo.exitCode();
    tavelo.kill();
    tavelo.waitForFinished(5000);
}

} // namespace
