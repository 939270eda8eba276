// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// The page sizes the screen to fit it and sets the scale the windows are drawn at (index.html),
// again whenever the browser window resizes or zooms. Qt 6.4 then neither moves nor sizes the
// windows, in the screen's own pixels, nor draws them again whole: the next partial redraw lands
// on a picture of the old size, in streaks and black blocks with red and blue swapped.
namespace ScreenFit {

// Below this scale (text about 5 CSS pixels, food buttons 15 high) the window could be neither
// read nor tapped: it stays at this scale and the page scrolls.
constexpr double SmallestScale = 0.45;

// Before Qt starts. Qt takes a screen's scale from its dots per inch (96 at scale 1), which the
// page sets, but not below 1: Qt starts with a factor of its own, the smallest scale, and the
// page sets the screen's from there up.
void StartQtAtSmallestScale();

// Keeps every window on window's screen in place as that screen changes its size or its scale:
// window at the screen's corner, each window drawn again whole.
void Follow(QWidget& window);

// Once the screen is shown: two fingers spread on it enlarge the page, the window with it, and
// move it about, as on any page; one finger still presses the window's controls.
void AllowPinch();

} // namespace ScreenFit
