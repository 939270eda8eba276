// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_as_at_one.h"

#include <QPainter>

#include <algorithm>

void DrawTextAsAtOne(QPainter& painter, const QRect& area, QSize areaAtOne, const QFont& fontAtOne,
                     int flags, const QString& text)
{
    if (areaAtOne.isEmpty() || area.isEmpty())
        return;
    const double scale = std::min(static_cast<double>(area.width()) / areaAtOne.width(),
                                  static_cast<double>(area.height()) / areaAtOne.height());
    const QSizeF drawn = QSizeF(areaAtOne) * scale;
    double x = area.x();
    if ((flags & Qt::AlignHCenter) != 0)
        x += (area.width() - drawn.width()) / 2;
    else if ((flags & Qt::AlignRight) != 0)
        x += area.width() - drawn.width();
    double y = area.y();
    if ((flags & Qt::AlignVCenter) != 0)
        y += (area.height() - drawn.height()) / 2;
    else if ((flags & Qt::AlignBottom) != 0)
        y += area.height() - drawn.height();
    painter.save();
    painter.translate(x, y);
    painter.scale(scale, scale);
    painter.setFont(fontAtOne);
    painter.drawText(QRect(QPoint(0, 0), areaAtOne), flags, text);
    painter.restore();
}
