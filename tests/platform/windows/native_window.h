// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <initializer_list>

#include <windows.h>

// What Windows itself holds about a window, read with the Win32 calls a user's desktop makes,
// not through Qt.
namespace NativeWindow {

// A left click as the system delivers one: button down and up posted to the window, at a point
// of its client area in device pixels.
void PostClick(HWND window, QPoint client);

// Keys pressed together and released, as the keyboard sends them to whichever window has it
// (SendInput): {VK_CONTROL, 'C'} is Ctrl+C.
void SendKeys(std::initializer_list<WORD> keys);

// The client area's rectangle on the screen, in device pixels.
QRect ClientOnScreen(HWND window);

// What the screen shows now inside the rectangle, as a user would see it.
QImage Picture(const QRect& onScreen);

// How many of the pixels now on the screen inside the rectangle have that colour.
int PixelsOfColour(const QRect& onScreen, QColor colour);

// Whether the taskbar shows a button for the window: a visible top-level window has one unless
// it is owned or a tool window, and WS_EX_APPWINDOW forces one.
bool HasTaskbarButton(HWND window);

} // namespace NativeWindow
