// SPDX-License-Identifier: GPL-3.0-or-later
#include "taskbar_owner.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <windows.h>

namespace WindowsTaskbar {

void OwnByActiveWindow(QWidget& window)
{
    QWidget* owner = QApplication::activeWindow();
    if (owner == nullptr || owner == &window || owner->windowHandle() == nullptr)
        return;
    // Qt sets a window's owner from its transient parent each time it shows it.
    window.winId();
    window.windowHandle()->setTransientParent(owner->windowHandle());
    const auto handle = reinterpret_cast<HWND>(window.winId());
    SetWindowLongPtrW(handle, GWL_EXSTYLE,
                      GetWindowLongPtrW(handle, GWL_EXSTYLE) | WS_EX_APPWINDOW);
}

} // namespace WindowsTaskbar
