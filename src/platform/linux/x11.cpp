// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11.h"

#include <xcb/xcb.h>

namespace X11 {

// Opens a trial connection and closes it again, keeping only the outcome.
bool DisplayOpens(const QByteArray& name)
{
    xcb_connection_t* connection =
        xcb_connect(name.isEmpty() ? nullptr : name.constData(), nullptr);
    // xcb_connect never returns null: a failure shows only here, and still needs the disconnect.
    const bool opens = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opens;
}

} // namespace X11
