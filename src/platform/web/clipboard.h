// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program copies reaches the browser's clipboard, as text and as an HTML table. Qt 6.4
// writes it through the browser's asynchronous clipboard as two items, which Chromium refuses;
// the browser's copy command, which Qt answers with the program's clipboard, does it.
namespace WebClipboard {

// Before Qt starts: Qt asks the browser for the clipboard's permissions, which WebKit refuses
// to name with a rejected promise that nothing waits for, an error in the page's console at
// each start. Those refusals are taken as answers.
void QuietPermissionQueries();

// Once Qt has started. Lives as long as the application.
void Install();

} // namespace WebClipboard
