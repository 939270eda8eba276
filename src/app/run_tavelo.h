// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

// The whole program: chooses a display, starts Qt, shows the menu window and runs until it
// ends. beforeShow, when given, sees the menu window just before it is first shown; the start-up
// measure uses it to stop at the first painted frame.
int RunTavelo(int argc, char* argv[], const std::function<void(QWidget&)>& beforeShow = {});
