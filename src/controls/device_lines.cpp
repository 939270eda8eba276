// SPDX-License-Identifier: GPL-3.0-or-later
#include "device_lines.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

DeviceLines::DeviceLines(QPainter& painter, double scale)
    : painter_(painter)
    , toDevice_(painter.deviceTransform())
    // The painter's own scale from the widget's pixels to the device's: the device's ratio alone
    // is not it where Qt scales on top of the screen's, as in a page's canvas.
    , width_(std::max(1, static_cast<int>(std::lround(scale * toDevice_.m11()))))
{
    painter_.save();
    // The world transform that undoes the device's: what is drawn from here is in device pixels.
    painter_.setWorldTransform(toDevice_.inverted() * painter_.worldTransform());
}

DeviceLines::~DeviceLines()
{
    painter_.restore();
}

namespace {

// Where a widget's edge lands in device pixels: Qt clips a widget to its rectangle with each edge
// rounded to the nearest pixel, halves up.
int Edge(double position)
{
    return static_cast<int>(std::floor(position + 0.5));
}

} // namespace

QRect DeviceLines::Rect(const QRect& logical) const
{
    const QPointF first = toDevice_.map(QPointF(logical.topLeft()));
    const QPointF end = toDevice_.map(QPointF(logical.bottomRight() + QPoint(1, 1)));
    const int left = Edge(first.x());
    const int top = Edge(first.y());
    return {left, top, Edge(end.x()) - left, Edge(end.y()) - top};
}

void DeviceLines::Fill(int x, int y, int width, int height, const QColor& colour) const
{
    painter_.fillRect(x, y, width, height, colour);
}
