// SPDX-License-Identifier: GPL-3.0-or-later
#include "activation_return.h"

#include "controls/takes_keyboard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

bool CanBeActive(const QWidget* window)
{
    return window != nullptr && window->isVisible() && !window->isMinimized();
}

} // namespace

void ActivationReturn::Install()
{
    qApp->installEventFilter(new ActivationReturn(qApp));
}

ActivationReturn::ActivationReturn(QObject* application)
    : QObject(application)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ActivationReturn::FocusMoved);
}

bool ActivationReturn::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        auto& widget = static_cast<QWidget&>(*watched);
        // A minimised or restored window is hidden or shown by the system: that is no opening
        // or closing.
        if (widget.isWindow() && TakesKeyboard(widget) && !event->spontaneous()) {
            if (type == QEvent::Show)
                Shown(widget);
            else
                Hidden(widget);
        }
    }
    return QObject::eventFilter(watched, event);
}

void ActivationReturn::Shown(QWidget& window)
{
    QWidget* const active = QApplication::activeWindow();
    // A window opened while the keyboard was on its way back from a closed one takes it
    // instead, and gives it there when it closes in turn. Else the request for the window behind
    // went out just as this one came, and the window manager, as openbox did, focused the new
    // window, then the one behind, then, the new one closed, none.
    const QPointer<QWidget> returning = waiting_;
    waiting_.clear();
    closed_.clear();
    if (CanBeActive(returning) && returning != &window) {
        openers_.insert(&window, returning);
        window.activateWindow();
        return;
    }
    if (active != nullptr && active != &window) {
        openers_.insert(&window, active);
        return;
    }
    // The program's first window, or one opened while no window of the program had the
    // keyboard: nothing else will give it.
    window.activateWindow();
}

void ActivationReturn::Hidden(QWidget& window)
{
    const QPointer<QWidget> opener = openers_.take(&window);
    QWidget* const active = QApplication::activeWindow();
    // Only the window that had the keyboard hands it on; one closed in the background does not
    // take it from the window that has it.
    if (active != nullptr && active != &window)
        return;
    // A modal window opened meanwhile blocks the opener: it is the one to type into.
    QWidget* target = QApplication::activeModalWidget();
    if (target == &window || !CanBeActive(target))
        target = opener;
    if (!CanBeActive(target) && window.parentWidget() != nullptr)
        target = window.parentWidget()->window();
    if (!CanBeActive(target))
        return;
    const QWindow* const closed = window.windowHandle();
    if (closed == nullptr || QGuiApplication::focusWindow() != closed) {
        target->activateWindow();
        return;
    }
    waiting_ = target;
    closed_ = closed;
    // Destroyed, the window stops being Qt's focus window without a word.
    connect(closed, &QObject::destroyed, this, &ActivationReturn::ClosedWindowGone,
            Qt::UniqueConnection);
}

void ActivationReturn::ClosedWindowGone()
{
    FocusMoved(QGuiApplication::focusWindow());
}

void ActivationReturn::FocusMoved(const QWindow* focus)
{
    if (waiting_.isNull() || (focus != nullptr && focus == closed_))
        return;
    // Another window of the program took the keyboard meanwhile: it keeps it.
    if (focus == nullptr && CanBeActive(waiting_))
        waiting_->activateWindow();
    waiting_.clear();
    closed_.clear();
}
