// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control_row.h"

#include <QFont>

// The layout names Windows fonts, which Windows has. Where they are missing, as on Linux,
// Liberation Sans stands in for "MS Sans Serif" and the fixed-pitch Liberation Mono for
// "Fixedsys", at the same point sizes.
QFont MakeFont(FontChoice row);
