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
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ios>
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

// The Motif hints, which window managers read for what a frame offers: which of the functions
// and of the decorations are given, and in each the bit that turns the list into what is taken
// away from all of them.
struct MotifHints {
    enum Field : std::size_t { Flags, Functions, Decorations };
    static constexpr std::uint32_t GivesFunctions = 1U << 0;
    static constexpr std::uint32_t GivesDecorations = 1U << 1;
    static constexpr std::uint32_t All = 1U << 0;
    static constexpr std::uint32_t MinimiseFunction = 1U << 3;
    static constexpr std::uint32_t MaximiseFunction = 1U << 4;
    static constexpr std::uint32_t CloseFunction = 1U << 5;
    static constexpr std::uint32_t MinimiseDecoration = 1U << 5;
    static constexpr std::uint32_t MaximiseDecoration = 1U << 6;
};

// The menu window is one a pupil must always find again: in the taskbar and in Alt+Tab, which
// pass over windows that ask to stay out of the taskbar or are transient for another, and with a
// frame that can close it but neither minimise it out of sight nor maximise it.
TEST(X11, MenuWindowHasATaskbarEntryAndAFrameThatOnlyCloses)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Form1 form(DecimalSeparator(QLocale::system()));
    const auto [state, skip] = ShownState(form);
    ASSERT_NE(skip, static_cast<xcb_atom_t>(XCB_ATOM_NONE));
    EXPECT_EQ(std::count(state.begin(), state.end(), skip), 0) << "_NET_WM_STATE_SKIP_TASKBAR";
    auto* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const auto window = static_cast<xcb_window_t>(form.winId());
    EXPECT_TRUE(Bytes(connection, window, XCB_ATOM_WM_TRANSIENT_FOR).isEmpty());

    const std::vector<std::uint32_t> hints =
        Values(connection, window, "_MOTIF_WM_HINTS", XCB_ATOM_ANY);
    ASSERT_GE(hints.size(), 3U) << "no Motif hints: the window manager gives every button";
    const std::uint32_t flags = hints[MotifHints::Flags];
    const std::uint32_t functions = hints[MotifHints::Functions];
    const std::uint32_t decorations = hints[MotifHints::Decorations];
    ASSERT_NE(flags & MotifHints::GivesFunctions, 0U);
    EXPECT_EQ(functions & MotifHints::All, 0U) << std::hex << functions;
    EXPECT_NE(functions & MotifHints::CloseFunction, 0U) << std::hex << functions;
    EXPECT_EQ(functions & (MotifHints::MinimiseFunction | MotifHints::MaximiseFunction), 0U)
        << std::hex << functions;
    ASSERT_NE(flags & MotifHints::GivesDecorations, 0U);
    EXPECT_EQ(decorations & MotifHints::All, 0U) << std::hex << decorations;
    EXPECT_EQ(decorations & (MotifHints::MinimiseDecoration | MotifHints::MaximiseDecoration), 0U)
        << std::hex << decorations;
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
