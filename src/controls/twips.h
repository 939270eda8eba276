// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <cmath>

// The layout is drawn in twips, 15 to the pixel at 96 dots per inch. Widgets take logical pixels,
// so Qt's high-DPI scaling still applies on top.
inline constexpr double TwipsPerPixel = 15.0;

inline int TwipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

// Each edge is rounded on its own, so two rectangles that meet in twips meet in pixels too.
inline QRect TwipsRect(double left, double top, double width, double height)
{
    const int x = TwipsToPixels(left);
    const int y = TwipsToPixels(top);
    return {x, y, TwipsToPixels(left + width) - x, TwipsToPixels(top + height) - y};
}
