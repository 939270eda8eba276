// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <algorithm>
#include <cmath>

// The layout is drawn in twips, 15 to the pixel at 96 dots per inch, times the window's scale
// (WindowScale). Widgets take logical pixels, so Qt's high-DPI scaling still applies on top.
inline constexpr double TwipsPerPixel = 15.0;

inline int TwipsToPixels(double twips, double scale = 1.0)
{
    return static_cast<int>(std::lround(twips * scale / TwipsPerPixel));
}

// Each edge is rounded on its own, so two rectangles that meet in twips meet in pixels too, at
// every scale.
inline QRect TwipsRect(double left, double top, double width, double height, double scale = 1.0)
{
    const int x = TwipsToPixels(left, scale);
    const int y = TwipsToPixels(top, scale);
    return {x, y, TwipsToPixels(left + width, scale) - x, TwipsToPixels(top + height, scale) - y};
}

// A line of the layout, one pixel wide at scale 1: as many whole pixels at any other scale, so
// that it has one width all round.
inline int LineWidth(double scale)
{
    return std::max(1, static_cast<int>(std::lround(scale)));
}
