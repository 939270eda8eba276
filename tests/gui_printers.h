// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qstring_printer.h"

#include <QColor>
#include <QPoint>
#include <QSize>

// Colours, points and sizes as text in failure messages.
inline void PrintTo(const QColor& colour, std::ostream* out)
{
    *out << colour.name().toStdString();
}

inline void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

inline void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << " x " << size.height();
}
