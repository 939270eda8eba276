// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the application gets once it has started, before any window shows, in the program and in
// the widget tests alike: the toolkit's dialogs in French, the icon, the fonts the program
// carries, the keyboard given back to the window a closed one came from, the toolkit's dialogs
// kept to the screen, and the platform's watch over the windows.
void SetUpApplication();
