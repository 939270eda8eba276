// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

class QWidget;

// The whole program: chooses a display, starts Qt, shows the menu window, with the meal of
// mealFile if one is named (as the command line gave it), and runs until it ends. beforeShow,
// when given, sees the menu window just before it is first shown; the start-up measure uses it
// to stop at the first painted frame.
int RunTavelo(int argc, char* argv[], const std::string& mealFile = {},
              const std::function<void(QWidget&)>& beforeShow = {});
