// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layouts/control_row.h"

#include <QFont>

// The layout names Windows fonts: "MS Sans Serif" and "Fixedsys". Liberation Sans and the
// fixed-pitch Liberation Mono stand in for them, at the same point sizes, on every system (the
// Windows and web programs carry them), so that text lays out alike everywhere. The layout's
// names are not given to Qt after them: a font with a second family has Qt ask the system for
// its whole list of fallback fonts when it is first used (a sort of every installed font by
// fontconfig, some 5 % of the start-up's instructions), and Liberation is always found first.
// At a window's scale the point size is scale times the layout's, drawn at that size.
QFont MakeFont(FontChoice row, double scale = 1.0);
