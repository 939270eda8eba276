// SPDX-License-Identifier: GPL-3.0-or-later
#include "plain_border.h"

#include <QPainter>

void DrawPlainBorder(QPainter& painter, const QRect& rect, const QColor& colour, int width)
{
    const int w = rect.width();
    const int h = rect.height();
    painter.fillRect(rect.left(), rect.top(), w, width, colour);
    painter.fillRect(rect.left(), rect.bottom() + 1 - width, w, width, colour);
    painter.fillRect(rect.left(), rect.top() + width, width, h - 2 * width, colour);
    painter.fillRect(rect.right() + 1 - width, rect.top() + width, width, h - 2 * width, colour);
}
