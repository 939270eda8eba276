// SPDX-License-Identifier: GPL-3.0-or-later
#include "plain_border.h"

#include "device_lines.h"

#include <QPainter>

// The full-width top and bottom strips leave the corners to themselves, and the side strips fit
// between them.
void DrawPlainBorder(QPainter& painter, const QRect& rect, const QColor& colour, double scale)
{
    const DeviceLines lines(painter, scale);
    const QRect r = lines.Rect(rect);
    const int t = lines.Width();
    const int w = r.width();
    const int h = r.height();
    lines.Fill(r.left(), r.top(), w, t, colour);
    // QRect::bottom() is top + height - 1, hence the + 1.
    lines.Fill(r.left(), r.bottom() + 1 - t, w, t, colour);
    lines.Fill(r.left(), r.top() + t, t, h - 2 * t, colour);
    lines.Fill(r.right() + 1 - t, r.top() + t, t, h - 2 * t, colour);
}
