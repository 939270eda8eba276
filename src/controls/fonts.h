// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control_row.h"

#include <QFont>

// The layout names Windows fonts: "MS Sans Serif" and "Fixedsys". Liberation Sans and the
// fixed-pitch Liberation Mono stand in for them, at the same point sizes, on every system (the
// Windows and web programs carry them), so that text lays out alike everywhere: they come
// first, and the names of the layout only after them.
QFont MakeFont(FontChoice row);
