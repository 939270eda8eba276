// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <windows.h>

// tavelo.exe as a user starts it: a process of its own, with no DISPLAY in its environment (a
// Windows machine has none, though Wine hands the Unix one down). Ended at the latest with the
// object, so that a failed test leaves no window behind for the next one.
class StartedProgram {
public:
    StartedProgram();
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    bool Started() const { return process_ != nullptr; }

    // Its visible window titled "Tavelo", once it has shown it; nullptr after 20 seconds without.
    HWND WaitForMenuWindow() const { return WaitForWindow(L"Tavelo"); }

    // Its visible window of that title, the same way.
    HWND WaitForWindow(const wchar_t* title) const;

    // Its exit status once it has ended, or nothing if it has not within milliseconds.
    std::optional<DWORD> WaitForExit(DWORD milliseconds);

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};
