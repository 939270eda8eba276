// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keyboard goes to the program from the moment its screen is shown: the page's screen keeps
// the browser's keyboard focus, a window that opens gets Qt's, and the keys the program answers
// (F1, Ctrl+C, Ctrl+S, Ctrl+P) never reach the browser, which would otherwise show its help,
// save or print the page.
namespace WebKeyboard {

// Once the screen is shown on the page. Lives as long as the application.
void Install();

} // namespace WebKeyboard
