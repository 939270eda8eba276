#pragma once

class QWidget;

// Keeps a top-level window out of the taskbar where the platform allows it. Qt has no flag for
// this; Qt::Tool would do it, but a tool window does not end the program when it closes. On X11
// the window asks for _NET_WM_STATE_SKIP_TASKBAR; elsewhere this does nothing.
// Call it before the window is first shown.
void KeepOutOfTaskbar(QWidget* window);
