// SPDX-License-Identifier: GPL-3.0-or-later
#include "split_bars.h"

#include "number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double LipidKiloJoules = 38.0;
constexpr double ProteinKiloJoules = 17.0;
constexpr double CarbohydrateKiloJoules = 17.0;

// The totals are decimals with at most six places. In binary, (part * 100) / sum can land just
// below a whole percentage, so that a bar of carbohydrates alone would read 99; the floor is
// therefore taken on the decimals themselves, in integers, wherever they fit.
QString Percentage(double part, double sum, QChar separator)
{
    constexpr double Scale = 1e6;
    constexpr double Largest = 9e16; // 100 times a scaled total still fits in 64 bits
    const double scaledPart = std::round(part * Scale);
    const double scaledSum = std::round(sum * Scale);
    if (scaledSum > 0.0 && scaledSum < Largest && scaledPart >= 0.0 && scaledPart <= scaledSum) {
        const auto p = static_cast<std::int64_t>(scaledPart);
        const auto s = static_cast<std::int64_t>(scaledSum);
        return NumberText(static_cast<double>((p * 100) / s), separator);
    }
    return NumberText(std::floor((part * 100.0) / sum), separator);
}

} // namespace

Bar DrawBar(double a, double b, double c, double s, BarFrame frame, QChar separator)
{
    const double w = static_cast<double>(frame.frameWidth - BarMargin);
    Bar bar;
    Segment& lipids = bar[0];
    Segment& proteins = bar[1];
    Segment& carbohydrates = bar[2];
    lipids.left = frame.lipidLeft;
    lipids.width = static_cast<float>((a * w) / s);
    lipids.caption = Percentage(a, s, separator);
    // Each segment starts where the one before it ends, as held in single precision, so that
    // neighbours meet at the same edge.
    proteins.left = lipids.width + lipids.left;
    proteins.width = static_cast<float>((b * w) / s);
    proteins.caption = Percentage(b, s, separator);
    carbohydrates.left = (lipids.width + lipids.left) + proteins.width;
    carbohydrates.width = static_cast<float>((c * w) / s);
    carbohydrates.caption = Percentage(c, s, separator);
    return bar;
}

SplitBars SplitBarsFor(const Grams& grams, const std::array<BarFrame, 2>& frames, QChar separator)
{
    // A meal can go below zero when a food that was never added is removed; such a total is
    // drawn as nothing rather than as a negative length.
    const double l = std::max(grams.lipids, 0.0);
    const double p = std::max(grams.proteins, 0.0);
    const double g = std::max(grams.carbohydrates, 0.0);
    const double mass = (l + p) + g;
    if (!(mass > 0.0))
        return {};
    const double el = LipidKiloJoules * l;
    const double ep = ProteinKiloJoules * p;
    const double eg = CarbohydrateKiloJoules * g;
    const double energy = (el + ep) + eg;
    return {.empty = false,
            .bars = {DrawBar(l, p, g, mass, frames[0], separator),
                     DrawBar(el, ep, eg, energy, frames[1], separator)}};
}
