// SPDX-License-Identifier: GPL-3.0-or-later
// tavelo.exe as a user starts it (StartedProgram), closed with the window's close button.

#include "controls/vb_colour.h"
#include "layouts/form1_layout.h"
#include "native_window.h"
#include "platform/platform.h"
#include "started_program.h"

#include <QColor>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Tests the start of the program on Windows from two sides. The first test calls
// Platform::ChooseDisplay inside the test process, with the display variables cleared. The second
// starts the real executable through StartedProgram, finds its window, waits for its background
// colour on the screen, asks it to close and reads the exit status.
TEST(Program, NeedsNoDisplayVariable)
{
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    const Platform::DisplayChoice choice = Platform::ChooseDisplay();
    EXPECT_TRUE(choice.problem.isEmpty()) << choice.problem.toStdString();
    EXPECT_EQ(choice.qtPlatform, QByteArray("windows:fontengine=freetype"));
}

TEST(Program, StartsWithoutDisplayShowsItsWindowAndTheCloseButtonQuitsWithZero)
{
    StartedProgram program;
    ASSERT_TRUE(program.Started()) << "cannot start " << TAVELO_BINARY;

    const HWND menu = program.WaitForMenuWindow();
    EXPECT_NE(menu, nullptr) << "no visible window titled Tavelo";
    // A missing window doesn't end the test here, so the exit status is still looked at below.
    if (menu != nullptr) {
        EXPECT_TRUE(NativeWindow::HasTaskbarButton(menu)) << "a pupil could not find it again";
        const QRect client = NativeWindow::ClientOnScreen(menu);
        const QColor background = VbColour(Form1Layout::Background);
        int painted = 0;
        (void)QTest::qWaitFor( // checked just below
            [&] {
                painted = NativeWindow::PixelsOfColour(client, background);
                return painted > 0;
            },
            5000);
        // More than a tenth of the client area must show the background: for 400 by 300 pixels,
        // over 12000.
        EXPECT_GT(painted, client.width() * client.height() / 10) << "the window is not painted";
        // What the title bar's close button sends.
        PostMessageW(menu, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    const std::optional<DWORD> status = program.WaitForExit(10000);
    ASSERT_TRUE(status.has_value()) << "the close button did not end the program";
    // StartedProgram ends a process left running with status 99, which can't be mistaken for this
    // 0.
    EXPECT_EQ(*status, 0U);
}

} // namespace
