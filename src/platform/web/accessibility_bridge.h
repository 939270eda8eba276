// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt 6.4 tells a browser nothing of the windows it draws on its canvas, so a screen reader would
// find one unnamed canvas. This gives the page, from the windows' own accessible interfaces, the
// buttons a screen reader can press and the texts it reads, kept up to date as they change.
namespace AccessibilityBridge {

// Starts it, once Qt has started; later calls do nothing. The page is described as the windows
// show, after the calls that show them return.
void Start();

} // namespace AccessibilityBridge
