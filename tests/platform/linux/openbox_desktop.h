// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <xcb/xcb.h>

// The openbox tests' own connection to their X server, apart from the program's: the one a
// pager, a panel or a user's input device would have.
xcb_connection_t* Desktop();
