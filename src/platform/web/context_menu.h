// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows' menus, asked for as on the desktop: a right-click, a long press on a touch screen
// (half a second without moving) or the Menu key (or Shift+F10) sends the control under the
// pointer, or the one with the keyboard, the event a desktop sends for it. On a touch screen the
// page also shows a button of its own that opens the menu (index.html), and a tap shows the
// tooltip a mouse resting there would show.
namespace WebContextMenu {

// Once Qt has started, the screen on the page. Lives as long as the application.
void Install();

} // namespace WebContextMenu
