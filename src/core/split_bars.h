// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tally.h"

#include <QChar>
#include <QString>

#include <array>

// The geometry of the two nutrient split bars: lipids, proteins and carbohydrates laid end to end
// inside a frame, each as long as its share and captioned with its percentage. Edges and widths
// are single-precision twips, as the segments hold them.

struct Segment {
    float left = 0.0F;
    float width = 0.0F;
    QString caption;
};

// The three segments of one bar: lipids, proteins, carbohydrates.
using Bar = std::array<Segment, 3>;

// Where a bar's lipid segment starts (it never moves) and how wide its frame is.
struct BarFrame {
    float lipidLeft;
    float frameWidth;
};

// A bar ends 20 twips before its frame's right edge, 30 after the left one.
inline constexpr float BarMargin = 50.0F;

// The bar of values (a, b, c) with sum s > 0.
Bar DrawBar(double a, double b, double c, double s, BarFrame frame, QChar separator);

// Both bars, by mass (weights 1, 1, 1) and by energy (38, 17, 17 kJ per gram). A negative total
// counts as 0; where nothing is left above 0 the bars are empty, and empty has no value.
struct SplitBars {
    bool empty = true;
    std::array<Bar, 2> bars;
};
SplitBars SplitBarsFor(const Grams& grams, const std::array<BarFrame, 2>& frames, QChar separator);
