// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt64_wayland.h"

#if TAVELO_QT64_WAYLAND

class QWindow;

// On Wayland, waits until the compositor has answered window's last frame, so that Qt, which
// destroys the frame callback with the window, does not destroy it while its answer is on its
// way: Qt 6.4 takes the compositor's "frame done" on a thread of its own, where it destroys the
// callback too, and when both threads destroy it libwayland aborts (wl_proxy_unref:
// "proxy->refcount > 0" failed). Qt delivers a window's update request only once no frame of it
// is awaited, and only after the frame thread is done with the callback: that request is the
// sign waited for, kept from the window so that it draws no new frame. What the user types
// meanwhile waits in the queue. A compositor that draws nothing (its output off) answers no
// frame: the wait ends after two seconds.
void AwaitLastFrame(QWindow& window);

#endif
