// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace WindowsTaskbar {

// Makes a window owned by the program's active window, so that Windows keeps it above that
// window (a window manager under Wine too, which reads the owner as the window's transient-for),
// while it keeps its own taskbar button: an owned window has one only with WS_EX_APPWINDOW.
// Call it before the window is first shown. Without an active window, it changes nothing.
void OwnByActiveWindow(QWidget& window);

} // namespace WindowsTaskbar
