// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

class QWidget;

namespace X11 {

// Whether an X server answers at that display name (":0"; empty: the default).
bool DisplayOpens(const QByteArray& name);

// Asks the window manager to leave the window out of the taskbar. Qt has no flag for this;
// Qt::Tool would do it, but a tool window does not end the program when it closes.
void KeepOutOfTaskbar(QWidget& window);

} // namespace X11
