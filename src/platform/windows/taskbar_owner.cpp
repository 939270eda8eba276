// SPDX-License-Identifier: GPL-3.0-or-later
#include "taskbar_owner.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <windows.h>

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

void OwnByActiveWindow(QWidget& window)
{
    QWidget* owner = QApplication::activeWindow();
    if (owner == nullptr || owner == &window || owner->windowHandle() == nullptr)
        return;
    // As above, Qt makes the transient parent the owner when it shows the window.
    window.winId();
    window.windowHandle()->setTransientParent(owner->windowHandle());
    const auto handle = reinterpret_cast<HWND>(window.winId());
    SetWindowLongPtrW(handle, GWL_EXSTYLE,
                      GetWindowLongPtrW(handle, GWL_EXSTYLE) | WS_EX_APPWINDOW);
}

} // namespace WindowsTaskbar
