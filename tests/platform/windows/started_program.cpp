// SPDX-License-Identifier: GPL-3.0-or-later
#include "started_program.h"

#include <QElapsedTimer>
#include <QString>

#include <cwchar>
#include <string>

namespace {

// The environment of this process without DISPLAY, as a block for CreateProcessW.
std::wstring EnvironmentWithoutDisplay()
{
    std::wstring block;
    wchar_t* strings = GetEnvironmentStringsW();
    // Entries lie one after another, each closed by a null, and an empty one ends the block.
    // Comparing eight characters includes the equals sign: "DISPLAY=:0" is dropped, while
    // "DISPLAYS=2" and "WAYLAND_DISPLAY=x" stay.
    for (const wchar_t* entry = strings; *entry != L'\0'; entry += wcslen(entry) + 1)
        if (_wcsnicmp(entry, L"DISPLAY=", 8) != 0)
            block.append(entry).push_back(L'\0');
    FreeEnvironmentStringsW(strings);
    // The second null in a row marks the end of the whole block.
    block.push_back(L'\0');
    return block;
}

struct WindowSearch {
    DWORD process;
    const wchar_t* title;
    HWND found;
};

// EnumWindows calls this for each top-level window; FALSE stops the enumeration at the first
// match, TRUE moves on to the next window.
BOOL CALLBACK IfTavelosWindow(HWND window, LPARAM search)
{
    auto* wanted = reinterpret_cast<WindowSearch*>(search);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t title[64]{};
    GetWindowTextW(window, title, 64);
    if (process == wanted->process && IsWindowVisible(window) &&
        wcscmp(title, wanted->title) == 0) {
        wanted->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

StartedProgram::StartedProgram()
{
    // The quotes keep a path with spaces in one piece. CreateProcessW may write into the command
    // line, so it gets a buffer of its own and not a literal.
    std::wstring command = L"\"" + QStringLiteral(TAVELO_BINARY).toStdWString() + L"\"";
    std::wstring environment = EnvironmentWithoutDisplay();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup,
                        &started))
        return;
    // Only the process handle is needed later; it stays open until the destructor.
    CloseHandle(started.hThread);
    process_ = started.hProcess;
    id_ = started.dwProcessId;
}

StartedProgram::~StartedProgram()
{
    if (process_ == nullptr)
        return;
    // A wait of 0 only asks whether the process has ended.
    if (WaitForSingleObject(process_, 0) != WAIT_OBJECT_0) {
        TerminateProcess(process_, 99);
        // TerminateProcess returns before the process is gone, hence the second wait.
        WaitForSingleObject(process_, 10000);
    }
    CloseHandle(process_);
}

HWND StartedProgram::WaitForWindow(const wchar_t* title) const
{
    WindowSearch search{id_, title, nullptr};
    QElapsedTimer waited;
    waited.start();
    // If the start failed, the loop is skipped and nullptr comes back at once.
    while (process_ != nullptr && search.found == nullptr && waited.elapsed() < 20000) {
        EnumWindows(IfTavelosWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found == nullptr)
            Sleep(50);
    }
    return search.found;
}

std::optional<DWORD> StartedProgram::WaitForExit(DWORD milliseconds)
{
    // After a timeout the handle stays open, so the caller can wait again.
    if (process_ == nullptr || WaitForSingleObject(process_, milliseconds) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD status = 99;
    GetExitCodeProcess(process_, &status);
    return status;
}
