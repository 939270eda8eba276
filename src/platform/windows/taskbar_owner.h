// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace WindowsTaskbar {

// Windows gives a taskbar button to every visible top-level window that has no owner, unless it
// is a tool window (which Qt::Tool would make, but a tool window does not end the program when
// it closes). An owned window has none, so the window gets a hidden owner that lives as long as
// it does. Call it before the window is first shown: the shell reads the owner at that moment.
void GiveHiddenOwner(QWidget& window);

} // namespace WindowsTaskbar
