// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The page address the system's own settings give the program, or an empty text: on Windows,
// what the installer was given for the school (HKEY_LOCAL_MACHINE\SOFTWARE\Tavelo, WebAddress).
// Only read: the program never writes a setting.
QString SystemPageAddress();
