// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program copies reaches the browser's clipboard, as text and as an HTML table. Qt 6.4
// writes it through the browser's asynchronous clipboard as two items, which Chromium refuses;
// the browser's copy command, which Qt answers with the program's clipboard, does it.
namespace WebClipboard {

// Once Qt has started. Lives as long as the application.
void Install();

} // namespace WebClipboard
