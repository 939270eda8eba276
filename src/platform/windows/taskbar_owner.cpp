// SPDX-License-Identifier: GPL-3.0-or-later
#include "taskbar_owner.h"

#include <QWidget>
#include <QWindow>

namespace WindowsTaskbar {

void GiveHiddenOwner(QWidget& window)
{
    // Qt sets a window's owner from its transient parent each time it shows it, so the owner
    // must be a Qt window, made native but never shown.
    auto* owner = new QWindow;
    QObject::connect(&window, &QObject::destroyed, [owner] { delete owner; });
    owner->create();
    window.winId();
    window.windowHandle()->setTransientParent(owner);
}

} // namespace WindowsTaskbar
