// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class QWidget;

// What every window of the program shares: its background colour word (&H00BBGGRR&), the window
// font "MS Sans Serif" 8.25 pt for controls without one of their own, black text whatever the
// desktop theme (no control sets a text colour), and the program's icon.
void StyleWindow(QWidget& window, std::uint32_t background);
