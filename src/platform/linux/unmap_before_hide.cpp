// SPDX-License-Identifier: GPL-3.0-or-later
#include "unmap_before_hide.h"

#include "last_frame.h"

#include "controls/takes_keyboard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#if TAVELO_QT64_WAYLAND

void UnmapBeforeHide::Install()
{
    qApp->installEventFilter(new UnmapBeforeHide(qApp));
}

UnmapBeforeHide::UnmapBeforeHide(QObject* application)
    : QObject(application)
{
}

bool UnmapBeforeHide::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        const auto& widget = static_cast<const QWidget&>(*watched);
        // Menus and tooltips are popups, which give the keyboard back without a fade.
        if (widget.isWindow() && TakesKeyboard(widget) && widget.windowHandle() != nullptr)
            connect(widget.windowHandle(), &QWindow::visibleChanged, this,
                    &UnmapBeforeHide::VisibleChanged, Qt::UniqueConnection);
    }
    return QObject::eventFilter(watched, event);
}

void UnmapBeforeHide::VisibleChanged(bool visible)
{
    auto* const window = qobject_cast<QWindow*>(sender());
    if (visible || window == nullptr)
        return;
    QPlatformNativeInterface* const native = QGuiApplication::platformNativeInterface();
    if (native == nullptr)
        return;
    auto* const surface =
        static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
    if (surface == nullptr)
        return;
    // Qt destroys the toplevel, the surface and its frame callback right after, in the same
    // call: the last frame is answered first, and nothing is drawn on this surface again.
    AwaitLastFrame(*window);
    wl_surface_attach(surface, nullptr, 0, 0);
    wl_surface_commit(surface);
}

#endif
