// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QSize>

class QFont;
class QPainter;
class QString;

// Draws a caption as the layout made it, at any scale. The text is laid out in its area at scale
// 1 with the font of scale 1, so it wraps into the same lines and every word keeps its place, and
// that picture is then drawn as a whole, scale times as large, into area. A font set at the
// scaled size instead would be hinted and rounded at that size: its lines grow wider or narrower
// than the scaled box and wrap elsewhere, or grow taller and are cut at its edges. Where area,
// whose edges are whole pixels, cannot hold the text at that size, it is drawn just as much
// smaller as area needs. flags are those of QPainter::drawText; the alignment places the picture
// in area too.
void DrawTextAsAtOne(QPainter& painter, const QRectF& area, QSize areaAtOne, double scale,
                     const QFont& fontAtOne, int flags, const QString& text);
