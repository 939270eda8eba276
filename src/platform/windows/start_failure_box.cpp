// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_failure_box.h"

#include <QString>

#include <windows.h>

namespace WindowsStart {

// Hands the line's UTF-16 to Windows unconverted, wchar_t being 16 bits wide there, with no owner
// window.
void ShowFailureBox(const QString& line)
{
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(line.utf16()), L"Tavelo",
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

} // namespace WindowsStart
