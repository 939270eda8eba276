// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Windows and the browser lack the fonts the windows are drawn with on Linux: the Liberation
// families (and on Windows DejaVu Sans, Linux's font for Qt's own dialogs and menus; in the
// browser Vera, Qt's own default there) travel inside the program, as resources.
namespace BundledFonts {

// Makes the fonts inside the program known to Qt. Call it once Qt has started.
void Load();

} // namespace BundledFonts
