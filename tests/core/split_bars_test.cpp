// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/split_bars.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the split of gram totals into two bars, one by mass and one by energy, each with segments
// for lipids, proteins and carbohydrates in that order. SplitBarsFor is run on tables of totals,
// and ExpectBar then compares widths and captions and follows the segments from left to right.
// DrawBar is also called directly with another frame. A full bar is 50 units narrower than its
// frame: 4275 gives 4225.
const std::array<BarFrame, 2> Frames{{{6270.0F, 4275.0F}, {6270.0F, 4275.0F}}};

struct Expected {
    float width;
    const char* caption;
};

struct BarCase {
    const char* what;
    Grams grams;
    std::array<Expected, 3> mass;
    std::array<Expected, 3> energy;
};

void ExpectBar(const Bar& bar, const std::array<Expected, 3>& expected, BarFrame frame)
{
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The expected widths are rounded to one decimal, so they can be up to 0.05 off.
        EXPECT_NEAR(bar[i].width, expected[i].width, 0.05);
        EXPECT_EQ(bar[i].caption, QString::fromLatin1(expected[i].caption));
        // The tolerance above would let a width just below 0 pass where 0 is expected.
        EXPECT_GE(bar[i].width, 0.0F);
    }
    // Laid end to end from the fixed lipid edge, inside the frame.
    EXPECT_EQ(bar[0].left, frame.lipidLeft);
    EXPECT_EQ(bar[1].left, bar[0].left + bar[0].width);
    EXPECT_EQ(bar[2].left, bar[1].left + bar[1].width);
    // A full bar ends at 6270 + 4225 = 10495, under the limit of 10525; the 0.01 absorbs float
    // rounding.
    EXPECT_LE(bar[2].left + bar[2].width, frame.lipidLeft + frame.frameWidth - 20.0F + 0.01F);
}

TEST(SplitBars, DrawsBothBarsFromTheGramTotals)
{
    // Captions are cut to whole percents, not rounded, so they need not add up to 100: the
    // hamburger's proteins are 12.342 / 51.51 = 23.96 % of the mass, shown as 23.
    const std::vector<BarCase> cases = {
        {"hamburger",
         {9.588, 12.342, 29.58},
         {{{786.4F, "18"}, {1012.3F, "23"}, {2426.2F, "57"}}},
         {{{1429.3F, "33"}, {823.1F, "19"}, {1972.7F, "46"}}}},
        {"a drink with carbohydrates only",
         {0, 0, 25.75},
         {{{0, "0"}, {0, "0"}, {4225, "100"}}},
         {{{0, "0"}, {0, "0"}, {4225, "100"}}}},
        // 88.35 g: in binary, (1501.95 * 100) / 1501.95 falls just below 100.
        {"carbohydrates alone, whatever the binary rounding",
         {0, 0, 88.35},
         {{{0, "0"}, {0, "0"}, {4225, "100"}}},
         {{{0, "0"}, {0, "0"}, {4225, "100"}}}},
        {"the smallest meal",
         {0, 0, 0.025},
         {{{0, "0"}, {0, "0"}, {4225, "100"}}},
         {{{0, "0"}, {0, "0"}, {4225, "100"}}}},
        // A negative total is drawn as 0: 10 g of lipids and 10 g of proteins.
        {"a negative total",
         {10, 10, -29.58},
         {{{2112.5F, "50"}, {2112.5F, "50"}, {0, "0"}}},
         {{{2919.1F, "69"}, {1305.9F, "30"}, {0, "0"}}}},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SplitBars bars = SplitBarsFor(c.grams, Frames, QChar('.'));
        ASSERT_FALSE(bars.empty);
        ExpectBar(bars.bars[0], c.mass, Frames[0]);
        ExpectBar(bars.bars[1], c.energy, Frames[1]);
    }
}

TEST(SplitBars, NothingAboveZeroIsEmpty)
{
    const struct {
        Grams grams;
        bool empty;
    } cases[] = {
        {{0, 0, 0}, true},
        {{-9.588, -12.342, -29.58}, true},
        {{-1.8e-15, 0, 0}, true}, // a negative residue alone
        {{5, -5, 0}, false},      // the negative part is drawn as 0, the rest stays
        {{-1.8e-15, 0, 25.75}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitBarsFor(c.grams, Frames, QChar('.')).empty, c.empty)
            << c.grams.lipids << " " << c.grams.proteins << " " << c.grams.carbohydrates;
}

TEST(SplitBars, ReadsTheFrameWidthEachTime)
{
    // 450 - 50 leaves 400 for the bar: shares of 1, 1 and 2 out of 4 give 100, 100 and 200, so the
    // last segment starts at 100 + 100 + 100 = 300.
    const Bar bar = DrawBar(1, 1, 2, 4, {100.0F, 450.0F}, QChar('.'));
    EXPECT_FLOAT_EQ(bar[0].width, 100.0F);
    EXPECT_FLOAT_EQ(bar[2].width, 200.0F);
    EXPECT_FLOAT_EQ(bar[2].left, 300.0F);
    EXPECT_EQ(bar[2].caption, QStringLiteral("50"));
}

} // namespace
