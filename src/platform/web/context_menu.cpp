// SPDX-License-Identifier: GPL-3.0-or-later
#include "context_menu.h"

#include "platform/platform.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QWidget>

#include <emscripten.h>

#include <optional>

namespace {

// Qt 6.4 in a page closes every popup when a press is not taken, and no control takes a right
// press: the menu Qt asks for on that press is closed as it opens. The page's own contextmenu
// event, which comes after the press, stands for it.
class PressMenuFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ContextMenu && event->spontaneous() &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// A window that a modal window keeps from input gets no menu either, as on the desktop.
bool Blocked(const QWidget& widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != widget.window() && !modal->isAncestorOf(&widget);
}

void SendMenuEvent(QWidget& widget, QContextMenuEvent::Reason reason, const QPoint& local)
{
    QContextMenuEvent event(reason, local, widget.mapToGlobal(local),
                            QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(&widget, &event);
}

// clang-format off
EM_JS(void, tavelo_listen_for_menus, (bool touchFirst), {
    const canvas = Module["qtContainerElements"][0].querySelector("canvas");
    // A point of the page, in CSS pixels, as a point of the canvas and the canvas's size.
    const onCanvas = (call, clientX, clientY) => {
        const area = canvas.getBoundingClientRect();
        if (area.width > 0 && area.height > 0)
            Module[call](clientX - area.left, clientY - area.top, area.width, area.height);
    };
    const openAt = (clientX, clientY) => onCanvas("_tavelo_menu_at", clientX, clientY);

    // The page's own button for the menu, where a finger finds no right button: the menu opens
    // at the window's nearest corner, as a long press there would open it. The keyboard stays
    // with the screen, where the menu takes its keys.
    const button = document.getElementById("menu-button");
    if (button !== null) {
        button.hidden = !touchFirst;
        for (const kind of ["pointerdown", "mousedown"])
            button.addEventListener(kind, (event) => event.preventDefault());
        button.addEventListener("click", () => {
            const area = canvas.getBoundingClientRect();
            const from = button.getBoundingClientRect();
            const inset = 4;
            const within = (v, low, high) => Math.min(Math.max(v, low + inset), high - inset);
            openAt(within((from.left + from.right) / 2, area.left, area.right),
                   within(from.bottom, area.top, area.bottom));
            Module["taveloTakeFocus"]();
        });
    }

    // A right-click. The browser's own menu stays away: Qt's canvas prevents it. A long press
    // is the detector's below, even where the browser also calls it a contextmenu.
    let lastPressType = "mouse";
    canvas.addEventListener("contextmenu", (event) => {
        const type = event.pointerType || lastPressType;
        if (type === "mouse")
            openAt(event.clientX, event.clientY);
    });

    // A long press: a finger or a pen held half a second where it went down.
    const holdMilliseconds = 500;
    const slackPixels = 10;
    let press = null;
    const release = () => {
        if (press !== null)
            clearTimeout(press.timer);
        press = null;
    };
    canvas.addEventListener("pointerdown", (event) => {
        lastPressType = event.pointerType;
        release();
        if (event.pointerType === "mouse" || !event.isPrimary)
            return;
        const at = { id: event.pointerId, x: event.clientX, y: event.clientY };
        at.timer = setTimeout(() => {
            press = null;
            openAt(at.x, at.y);
        }, holdMilliseconds);
        press = at;
    }, true);
    canvas.addEventListener("pointermove", (event) => {
        if (press !== null && event.pointerId === press.id &&
            Math.hypot(event.clientX - press.x, event.clientY - press.y) > slackPixels)
            release();
    }, true);
    // A tap, short and where it went down, shows what a mouse resting there shows: a control's
    // tooltip (the bars' advised shares). Once Qt has had the press and the release, which hide
    // a tooltip.
    const tipMilliseconds = 150;
    canvas.addEventListener("pointerup", (event) => {
        if (press !== null && event.pointerId === press.id) {
            const at = press;
            setTimeout(() => onCanvas("_tavelo_tip_at", at.x, at.y), tipMilliseconds);
        }
        release();
    }, true);
    canvas.addEventListener("pointercancel", release, true);

    // The Menu key and Shift+F10, once Qt has had the key: the control with the keyboard.
    window.addEventListener("keydown", (event) => {
        const menuKey = event.key === "ContextMenu" ||
                        (event.key === "F10" && event.shiftKey && !event.ctrlKey &&
                         !event.altKey && !event.metaKey);
        if (!menuKey)
            return;
        event.preventDefault();
        if (!event.repeat)
            Module["_tavelo_keyboard_menu"]();
    });
});
// clang-format on

// A point on the canvas, in CSS pixels of a canvas of that size, on the screen.
std::optional<QPoint> OnScreen(double x, double y, double width, double height)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return std::nullopt;
    // The screen is the canvas, however many CSS pixels a window's pixel takes.
    const QRect area = screen->geometry();
    return area.topLeft() +
           QPoint(qRound(x * area.width() / width), qRound(y * area.height() / height));
}

// The control under a point of the screen that takes input there, if any.
QWidget* TakingInputAt(const QPoint& global)
{
    QWidget* widget = QApplication::widgetAt(global);
    if (widget == nullptr || !widget->isEnabled() || Blocked(*widget))
        return nullptr;
    return widget;
}

} // namespace

// Called by the page: a point on the canvas, in CSS pixels of a canvas of that size.
extern "C" EMSCRIPTEN_KEEPALIVE void tavelo_menu_at(double x, double y, double width, double height)
{
    const std::optional<QPoint> global = OnScreen(x, y, width, height);
    QWidget* widget = global ? TakingInputAt(*global) : nullptr;
    if (widget != nullptr)
        SendMenuEvent(*widget, QContextMenuEvent::Mouse, widget->mapFromGlobal(*global));
}

// Called by the page for a tap: the control there is asked for its tooltip as a mouse resting
// on it asks.
extern "C" EMSCRIPTEN_KEEPALIVE void tavelo_tip_at(double x, double y, double width, double height)
{
    const std::optional<QPoint> global = OnScreen(x, y, width, height);
    QWidget* widget = global ? TakingInputAt(*global) : nullptr;
    if (widget == nullptr)
        return;
    QHelpEvent event(QEvent::ToolTip, widget->mapFromGlobal(*global), *global);
    QCoreApplication::sendEvent(widget, &event);
}

// Called by the page for the Menu key.
extern "C" EMSCRIPTEN_KEEPALIVE void tavelo_keyboard_menu()
{
    if (QApplication::activePopupWidget() != nullptr)
        return; // a menu is open already, and has the keyboard
    QWidget* widget = QApplication::focusWidget();
    if (widget == nullptr)
        widget = QApplication::activeWindow();
    if (widget == nullptr || !widget->isEnabled())
        return;
    SendMenuEvent(*widget, QContextMenuEvent::Keyboard, widget->rect().center());
}

namespace WebContextMenu {

void Install()
{
    qApp->installEventFilter(new PressMenuFilter(qApp));
    tavelo_listen_for_menus(Platform::TouchFirst());
}

} // namespace WebContextMenu
