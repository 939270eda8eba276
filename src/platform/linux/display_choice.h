// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/platform.h"

#include <QByteArray>

#include <functional>

// The choice of a display on Linux, apart from the sockets it is tried on, so that every case
// can be checked without a display.
namespace LinuxDisplay {

enum class Kind { X11, Wayland };

// What the environment says: QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY (empty when unset).
struct Environment {
    QByteArray qtPlatform;
    QByteArray x11Display;
    QByteArray waylandDisplay;
};

// Whether a display of that kind answers at that name.
using Probe = std::function<bool(Kind kind, const QByteArray& name)>;

// A user's QT_QPA_PLATFORM is obeyed. Otherwise X11 comes first when both displays are there:
// on a Wayland desktop that is XWayland, where the window manager keeps the menu window's fixed
// frame and its centring. A Wayland-only session runs on Wayland.
Platform::DisplayChoice Choose(const Environment& environment, const Probe& opens);

} // namespace LinuxDisplay
