// SPDX-License-Identifier: GPL-3.0-or-later
// tavelo.exe as a user starts it: its own process, with no DISPLAY in its environment (a Windows
// machine has none, though Wine hands the Unix one down), closed with the window's close button.

#include "controls/vb_colour.h"
#include "layouts/form1_layout.h"
#include "native_window.h"
#include "platform/platform.h"

#include <QColor>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// The environment of this process without DISPLAY, as a block for CreateProcessW.
std::wstring EnvironmentWithoutDisplay()
{
    std::wstring block;
    wchar_t* strings = GetEnvironmentStringsW();
    for (const wchar_t* entry = strings; *entry != L'\0'; entry += wcslen(entry) + 1)
        if (_wcsnicmp(entry, L"DISPLAY=", 8) != 0)
            block.append(entry).push_back(L'\0');
    FreeEnvironmentStringsW(strings);
    block.push_back(L'\0');
    return block;
}

struct WindowSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK IfTavelosMenu(HWND window, LPARAM search)
{
    auto* wanted = reinterpret_cast<WindowSearch*>(search);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t title[64]{};
    GetWindowTextW(window, title, 64);
    if (process == wanted->process && IsWindowVisible(window) && wcscmp(title, L"Tavelo") == 0) {
        wanted->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForMenuWindow(DWORD process)
{
    WindowSearch search{process, nullptr};
    QElapsedTimer waited;
    waited.start();
    while (search.found == nullptr && waited.elapsed() < 20000) {
        EnumWindows(IfTavelosMenu, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr)
            Sleep(50);
    }
    return search.found;
}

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
    std::wstring command = L"\"" + QStringLiteral(TAVELO_BINARY).toStdWString() + L"\"";
    std::wstring environment = EnvironmentWithoutDisplay();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE,
                               CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup,
                               &started))
        << "cannot start " << TAVELO_BINARY;
    CloseHandle(started.hThread);

    const HWND menu = WaitForMenuWindow(started.dwProcessId);
    EXPECT_NE(menu, nullptr) << "no visible window titled Tavelo";
    if (menu != nullptr) {
        EXPECT_FALSE(NativeWindow::HasTaskbarButton(menu));
        const QRect client = NativeWindow::ClientOnScreen(menu);
        const QColor background = VbColour(Form1Layout::Background);
        int painted = 0;
        (void)QTest::qWaitFor( // checked just below
            [&] {
                painted = NativeWindow::PixelsOfColour(client, background);
                return painted > 0;
            },
            5000);
        EXPECT_GT(painted, client.width() * client.height() / 10) << "the window is not painted";
        // What the title bar's close button sends.
        PostMessageW(menu, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    const bool ended = WaitForSingleObject(started.hProcess, 10000) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(started.hProcess, 99);
    DWORD status = 99;
    GetExitCodeProcess(started.hProcess, &status);
    CloseHandle(started.hProcess);
    EXPECT_TRUE(ended) << "the close button did not end the program";
    EXPECT_EQ(status, 0U);
}

} // namespace
