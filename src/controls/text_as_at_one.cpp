// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_as_at_one.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

void DrawTextAsAtOne(QPainter& painter, const QRectF& area, QSize areaAtOne, double scale,
                     const QFont& fontAtOne, int flags, const QString& text)
{
    // An empty area leaves nothing to draw, and would bring the factor below to zero.
    if (areaAtOne.isEmpty() || area.isEmpty())
        return;
    const QRectF layout(QPointF(0, 0), areaAtOne);
    // What the text takes at scale 1, within its area: text the layout lets run past the lower
    // edge is cut there at every scale alike.
    const QSizeF taken = QFontMetricsF(fontAtOne, painter.device())
                             .boundingRect(layout, flags, text)
                             .size()
                             .boundedTo(layout.size());
    // Starts at the window's scale and only ever shrinks: text 100 wide at scale 1.5 needs 150, so
    // an area 148 wide brings it to 1.48. Text that takes no width or height sets no limit and is
    // not divided by.
    double drawnAt = scale;
    if (taken.width() > 0)
        drawnAt = std::min(drawnAt, area.width() / taken.width());
    if (taken.height() > 0)
        drawnAt = std::min(drawnAt, area.height() / taken.height());
    // The whole layout is placed, not just the text, as drawText aligns the text inside it.
    const QSizeF drawn = layout.size() * drawnAt;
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
    // Moved before scaling, so that x and y count in the area's own pixels and are not multiplied
    // by drawnAt.
    painter.translate(x, y);
    painter.scale(drawnAt, drawnAt);
    painter.setFont(fontAtOne);
    painter.drawText(layout, flags, text);
    painter.restore();
}
