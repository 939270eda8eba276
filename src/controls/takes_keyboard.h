// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Whether a window is one to type into: menus, tooltips and the like are never active, and leave
// the keyboard where it is.
bool TakesKeyboard(const QWidget& window);
