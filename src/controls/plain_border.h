// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The single-line border of a bordered label and of the menu list, on the edge of the control:
// one pixel wide at scale 1, as many whole device pixels at every scale (DeviceLines).
// Paints it as four filled strips: the raster engine fills a one-pixel column far faster than it
// strokes one with a pen, and a stroked frame would be most of what a bordered control costs to
// paint.
void DrawPlainBorder(QPainter& painter, const QRect& rect, const QColor& colour, double scale);
