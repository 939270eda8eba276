// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard.h"

#include "controls/takes_keyboard.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, tavelo_listen_for_keys, (), {
    const container = Module["qtContainerElements"][0];
    const canvas = container.querySelector("canvas");
    // Qt makes its canvas editable, which makes it focusable; the tab index says so plainly.
    canvas.tabIndex = 0;
    const takeFocus = () => {
        if (document.activeElement !== canvas)
            canvas.focus({ preventScroll: true });
    };
    Module["taveloTakeFocus"] = takeFocus;

    // Qt takes a press on a control as its own and keeps the browser from moving the focus;
    // a press on the page around the screen, the windows' frame, would move it to the page.
    // Either way, after a press on the screen or around it the screen has the keyboard.
    const onScreenOrAround = (target) =>
        container.contains(target) || target === document.body ||
        target === document.documentElement;
    for (const kind of ["pointerdown", "pointerup"])
        window.addEventListener(kind, (event) => {
            if (onScreenOrAround(event.target))
                takeFocus();
        }, true);

    // The keys the program answers: the browser has its own use for each.
    const mac = navigator.platform.includes("Mac");
    window.addEventListener("keydown", (event) => {
        // Qt takes the Command key for Ctrl on a Mac, and Ctrl for Meta.
        const command = mac ? event.metaKey : event.ctrlKey;
        const other = mac ? event.ctrlKey : event.metaKey;
        if (event.altKey || event.shiftKey || other)
            return;
        const key = (event.key || "").toLowerCase();
        if (command ? ["c", "p", "s"].includes(key) : key === "f1")
            event.preventDefault();
    }, true);

    takeFocus();
});
EM_JS(void, tavelo_take_focus, (), {
    Module["taveloTakeFocus"]();
});
// clang-format on

// A desktop's window manager gives a window that opens the keyboard; Qt 6.4 in a page gives it
// only on a click in that window, and a modal one opened by the mouse left the keys with the
// window it blocks. When a window closes, the browser's focus may have gone elsewhere on the
// page meanwhile: the screen takes it back, and the program's own activation return picks the
// window.
class WindowWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() &&
            !event->spontaneous()) {
            auto& widget = static_cast<QWidget&>(*watched);
            if (widget.isWindow() && TakesKeyboard(widget)) {
                if (type == QEvent::Show)
                    ActivateOnceShown(widget);
                else
                    tavelo_take_focus();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void ActivateOnceShown(QWidget& window)
    {
        // Shown, the window is on the screen only once its show has run to its end.
        QTimer::singleShot(0, &window, [target = QPointer<QWidget>(&window)] {
            if (!target.isNull() && target->isVisible() && !target->isActiveWindow())
                target->activateWindow();
        });
    }
};

} // namespace

namespace WebKeyboard {

void Install()
{
    qApp->installEventFilter(new WindowWatch(qApp));
    tavelo_listen_for_keys();
}

} // namespace WebKeyboard
