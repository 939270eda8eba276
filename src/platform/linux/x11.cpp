// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace X11 {

namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name)
{
    // The 0 has the server create the atom if it does not exist yet.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    // Blocks until the server answers; a null reply means the request failed.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    // xcb leaves the reply to its caller to free, hence the atom copied out first.
    std::free(reply);
    return atom;
}

} // namespace

bool DisplayOpens(const QByteArray& name)
{
    // With a null name, xcb reads the DISPLAY variable.
    xcb_connection_t* connection =
        xcb_connect(name.isEmpty() ? nullptr : name.constData(), nullptr);
    // xcb_connect returns an object even on failure, so the error is asked for here and the object
    // is released either way.
    const bool opens = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opens;
}

void KeepOutOfTaskbar(QWidget& window)
{
    // Null when Qt runs on another platform plugin, such as Wayland; the call then does nothing.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return;
    const xcb_atom_t state = InternAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = InternAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    // While the window is not mapped its state is a plain property, which Qt keeps when it adds
    // its own states at mapping time.
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Appending one 32-bit atom keeps the states already in the list; replacing would drop them.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1,
                        &skipTaskbar);
    // xcb only queues the request; flushing sends it without waiting for Qt's next one.
    xcb_flush(connection);
}

} // namespace X11
