// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <QRect>

#include <cstdint>
#include <vector>

// The few X11 requests the tests make as another client would: a window manager's, a pager's or
// a panel's, on the connection they are given.
namespace X11Client {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

// A property's 32-bit values (atoms, cardinals, windows), empty when it is not set.
std::vector<std::uint32_t> Values(xcb_connection_t* connection, xcb_window_t window,
                                  const char* property, xcb_atom_t type);
std::vector<xcb_atom_t> Atoms(xcb_connection_t* connection, xcb_window_t window,
                              const char* property);
bool Has(const std::vector<xcb_atom_t>& atoms, xcb_connection_t* connection, const char* name);

// A property's bytes (WM_CLASS is two strings, each ending in a zero byte).
QByteArray Bytes(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property);

// The window's rectangle in root coordinates: the client's, or its frame's (the window manager's
// window that holds it, a child of the root).
QRect ClientRect(xcb_connection_t* connection, xcb_window_t window);
QRect FrameRect(xcb_connection_t* connection, xcb_window_t window);

// What pagers and taskbars send to the root window to ask the window manager for something.
void SendToRoot(xcb_connection_t* connection, xcb_window_t window, const char* message,
                std::uint32_t d0 = 0, std::uint32_t d1 = 0, std::uint32_t d2 = 0,
                std::uint32_t d3 = 0, std::uint32_t d4 = 0);

xcb_window_t Root(xcb_connection_t* connection);

} // namespace X11Client
