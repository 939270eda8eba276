// SPDX-License-Identifier: GPL-3.0-or-later
#include "plain_border.h"

#include <QPainter>

void DrawPlainBorder(QPainter& painter, const QRect& rect, const QColor& colour)
{
    const int w = rect.width();
    const int h = rect.height();
    painter.fillRect(rect.left(), rect.top(), w, PlainBorderWidth, colour);
    painter.fillRect(rect.left(), rect.bottom(), w, PlainBorderWidth, colour);
    painter.fillRect(rect.left(), rect.top() + 1, PlainBorderWidth, h - 2, colour);
    painter.fillRect(rect.right(), rect.top() + 1, PlainBorderWidth, h - 2, colour);
}
