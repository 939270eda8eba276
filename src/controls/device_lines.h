// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QTransform>

class QPainter;

// Paints the lines of a frame on whole device pixels while it lives. Under a fractional system
// scaling (125 %, 175 %) a line one logical pixel wide covers one device pixel or two, depending on
// where it falls, so a frame came out uneven; a line drawn here is as wide wherever it falls, and a
// rectangle's edges land where the widget's own background ends.
class DeviceLines {
public:
    // Lines one pixel wide at the window's scale 1, for a window drawn at scale.
    DeviceLines(QPainter& painter, double scale);
    ~DeviceLines();
    DeviceLines(const DeviceLines&) = delete;
    DeviceLines& operator=(const DeviceLines&) = delete;

    // A line's width, in device pixels: the scale times the system's, rounded, at least one.
    int Width() const { return width_; }

    // A rectangle in the widget's logical pixels, in device pixels.
    QRect Rect(const QRect& logical) const;

    // Fills a rectangle given in device pixels.
    void Fill(int x, int y, int width, int height, const QColor& colour) const;

private:
    QPainter& painter_;
    QTransform toDevice_;
    int width_;
};
