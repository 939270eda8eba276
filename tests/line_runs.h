// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

// How wide a line of a picture is, read from the picture alone: from a point just outside a
// control's edge, in steps of one pixel inwards, the run of pixels of the line's colour met within
// the first few steps. 0 when there is none.
inline int LineRun(const QImage& image, QPoint from, QPoint step, const QColor& colour)
{
    constexpr int Reach = 6; // how far from the edge the line may begin
    constexpr int Longest = 40;
    QPoint at = from;
    for (int i = 0; i < Reach && image.valid(at) && image.pixelColor(at) != colour; ++i)
        at += step;
    int run = 0;
    while (image.valid(at) && image.pixelColor(at) == colour && run < Longest) {
        ++run;
        at += step;
    }
    return run;
}
