// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qstring_printer.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

// Colours, points, sizes and rectangles as text in failure messages.
inline void PrintTo(const QColor& colour, std::ostream* out)
{
    *out << colour.name().toStdString();
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in QPoint's own namespace.
inline void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

// A default-constructed QSize is invalid and prints as "-1 x -1".
inline void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << " x " << size.height();
}

// QRect(0, 2, 4, 1) prints as "4 x 1 at (0, 2)", unlike its constructor's order.
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.width() << " x " << rect.height() << " at (" << rect.x() << ", " << rect.y()
         << ')';
}
