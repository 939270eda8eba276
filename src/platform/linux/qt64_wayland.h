// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The Qt versions whose Wayland client behaves as unmap_before_hide.h and last_frames_at_quit.h
// tell: 6.4, Debian 12's. Built with any other Qt the program goes without them, and their tests
// (keys_after_dialog_wayland, quit_repeatedly_wayland, windows_closed_wayland) show whether that
// Qt needs them too, and the range is widened if it does.
#define TAVELO_QT64_WAYLAND                                                                        \
    (QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0))
