// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt64_wayland.h"

#if TAVELO_QT64_WAYLAND

#include <QObject>

class QWindow;

// On Wayland, takes each window of the program off the screen itself, by committing its surface
// without a buffer, just before Qt hides it and destroys the surface: Qt 6.4 destroys a hidden
// window's toplevel while its surface still shows its last buffer. Weston (its desktop shell)
// fades a window out when its toplevel goes while still mapped, and gives the keyboard to the
// window below only once the fade has ended, about a second later: every key typed meanwhile
// goes to no window at all and is lost, though the menu window looks ready. A surface that is
// no longer mapped when its toplevel goes has no fade, and the keyboard goes on at once.
class UnmapBeforeHide : public QObject {
    Q_OBJECT

public:
    // Watches every window of the application from now on; lives as long as it.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit UnmapBeforeHide(QObject* application);

    // QWindow::visibleChanged comes before Qt's Wayland window drops its surface.
    void VisibleChanged(bool visible);
};

#endif
