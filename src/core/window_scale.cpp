// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_scale.h"

#include <algorithm>
#include <array>

namespace WindowScale {

namespace {

// A browser's steps, which users know from the web; 1 among them, so that a step from the normal
// size and back lands on it again.
constexpr std::array<double, 15> Steps{0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25,
                                       1.5, 1.75, 2.0,  2.5, 3.0, 4.0, 5.0};

// Two scales this close are one: the fitting scale comes out of divisions.
constexpr double Tolerance = 1e-9;

} // namespace

double Fitting(Size client, Size frame, Size area, double most)
{
    const double across = (area.width - frame.width) / client.width;
    const double down = (area.height - frame.height) / client.height;
    return std::max(Smallest, std::min({most, across, down}));
}

double ZoomedIn(double scale, double largest)
{
    if (scale >= largest - Tolerance)
        return scale;
    for (const double step : Steps)
        if (step > scale + Tolerance)
            return std::min(step, largest);
    return largest;
}

double ZoomedOut(double scale)
{
    for (auto step = Steps.rbegin(); step != Steps.rend(); ++step)
        if (*step < scale - Tolerance)
            return std::max(*step, Smallest);
    return std::min(scale, std::max(Steps.front(), Smallest));
}

} // namespace WindowScale
