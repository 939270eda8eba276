// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

// Gives the keyboard back to the window a closing window came from. Window managers do not all
// do it for every window (openbox passes over any that stays out of the taskbar, both when it is
// shown and when the window above it closes), and a pupil with a keyboard alone must never be
// left with no window to type into. Each window of the program, once shown, remembers the
// window that was active then; when it is hidden, that window, or the modal window that now
// blocks it, is asked to become active again, and Qt gives it back its focused control.
// The request waits until Qt no longer counts the closed window as focused: until then Qt
// would only move the X11 input focus, which the window manager takes back as it lets the
// closed window go.
class ActivationReturn : public QObject {
    Q_OBJECT

public:
    // Watches every window of the application from now on; lives as long as it.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ActivationReturn(QObject* application);

    void Shown(QWidget& window);
    void Hidden(QWidget& window);
    void FocusMoved(const QWindow* focus);
    void ClosedWindowGone();

    QHash<const QWidget*, QPointer<QWidget>> openers_;
    QPointer<QWidget> waiting_;      // the window to activate once the closed one lets go
    QPointer<const QWindow> closed_; // that closed window, while Qt still has it focused
};
