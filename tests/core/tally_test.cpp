// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/aliments.h"
#include "core/tally.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One food click: the entry, added or removed.
struct Step {
    int index;
    // Defaults to an addition, so {0} adds entry 0 and {0, true} removes it.
    bool subtract = false;
};

struct TallyCase {
    const char* what;
    std::vector<Step> steps;
    QChar separator;
    // Compared as text, so the number of decimals and the separator count as well as the value.
    TotalTexts expected;
    bool emptied; // the last click emptied the meal
};

// Plays the clicks in order and returns the result of the last one, so its line, grams and emptied
// flag speak for that click while its totals cover the whole series. With no steps it returns a
// value-initialised result.
FoodClickResult RunSteps(const std::vector<Step>& steps, QChar separator)
{
    TotalTexts totals;
    FoodClickResult last{};
    for (const Step& step : steps) {
        const Aliment& food = Aliments::At(step.index);
        last = FoodClick(food, PortionOf(food), totals, step.subtract, separator);
        // The displayed texts are the only state carried from click to click: the next click has
        // to read them back, with the same separator, before it can add to them.
        totals = last.totals;
    }
    return last;
}

class TallyTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, as RunSteps looks foods up by index in the
    // filled table.
    static void SetUpTestSuite() { Aliments::Fill(); }
};

TEST_F(TallyTest, AddsAndRemovesPortions)
{
    const QChar point('.');
    const QChar comma(',');
    // The kJ text follows from the kcal total times 4.18, rounded to two decimals: 253.98 * 4.18 =
    // 1061.6364 gives 1061.64, and the half-way case 1091.75 * 4.18 = 4563.515 gives 4563.52. A
    // meal emptied by a removal goes back to the default texts, whereas an addition landing on 0
    // kcal shows a computed 0.00.
    const std::vector<TallyCase> cases = {
        {"hamburger", {{0}}, point, {"253.98", "1061.64", "9.588", "12.342", "29.58"}, false},
        {"hamburger, comma",
         {{0}},
         comma,
         {"253,98", "1061,64", "9,588", "12,342", "29,58"},
         false},
        {"a drink divides by 10", {{37}}, point, {"102.5", "428.45", "0", "0", "25.75"}, false},
        {"hamburger and a drink",
         {{0}, {37}},
         point,
         {"356.48", "1490.09", "9.588", "12.342", "55.33"},
         false},
        {"read back with a comma",
         {{0}, {37}},
         comma,
         {"356,48", "1490,09", "9,588", "12,342", "55,33"},
         false},
        {"half-way kJ rounds up",
         {{6}, {9}},
         point,
         {"1091.75", "4563.52", "61.713", "68.494", "66.041"},
         false},
        {"Bière counts its own energy", {{44}}, point, {"141", "589.38", "0", "0", "11.1"}, false},
        // Removing what was added gives back the exact earlier totals, no residue.
        {"residue mended",
         {{0}, {40}, {0, true}},
         point,
         {"2.5", "10.45", "0", "0", "0.025"},
         false},
        {"emptied at exactly 0", {{0}, {40}, {0, true}, {40, true}}, point, {}, true},
        // Only a removal empties the meal: an addition that lands on 0 kcal is one more line,
        // and its nutrients stay counted.
        {"an addition landing on 0 keeps the meal",
         {{23, true}, {41}, {41}, {41}},
         point,
         {"0", "0.00", "-25", "-1.7", "58.5"},
         false},
        {"a food never added goes negative",
         {{40}, {0, true}},
         point,
         {"-251.48", "-1051.19", "-9.588", "-12.342", "-29.555"},
         false},
        {"removals past zero go on",
         {{37}, {0}, {38, true}, {0, true}, {37, true}},
         point,
         {"-164", "-685.52", "0", "0", "-41.2"},
         false},
    };
    for (const TallyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const FoodClickResult result = RunSteps(c.steps, c.separator);
        EXPECT_EQ(result.emptied, c.emptied);
        EXPECT_EQ(result.totals.kcal, c.expected.kcal);
        EXPECT_EQ(result.totals.kj, c.expected.kj);
        EXPECT_EQ(result.totals.lip, c.expected.lip);
        EXPECT_EQ(result.totals.prot, c.expected.prot);
        EXPECT_EQ(result.totals.glu, c.expected.glu);
    }
}

// Adding and removing the same food has to cancel exactly for each entry and both separators; the
// slightest residue in the total would keep the meal from counting as emptied.
TEST_F(TallyTest, EveryFoodAddedThenRemovedEmptiesTheMeal)
{
    for (const QChar separator : {QChar('.'), QChar(',')}) {
        for (int i = 0; i < Aliments::FoodCount; ++i) {
            const FoodClickResult result = RunSteps({{i}, {i, true}}, separator);
            EXPECT_TRUE(result.emptied) << i;
            // The reset text is a plain 0, not the 0.00 a computed total would show.
            EXPECT_EQ(result.totals.kj, QStringLiteral("0")) << i;
            // Compared exactly, since a tolerance would hide a tiny binary remainder.
            EXPECT_EQ(result.grams.lipids, 0.0) << i;
            EXPECT_EQ(result.grams.carbohydrates, 0.0) << i;
        }
    }
}

TEST_F(TallyTest, ManyPortionsStayExact)
{
    // 1000 hamburgers then 999 removed: the totals are those of one hamburger, as decimals.
    std::vector<Step> steps(1000, Step{0});
    // The kcal total climbs to 253980 and comes back to 253.98, so an error repeated over 1999
    // clicks would show in the texts.
    steps.insert(steps.end(), 999, Step{0, true});
    const FoodClickResult result = RunSteps(steps, QChar('.'));
    EXPECT_EQ(result.totals.kcal, QStringLiteral("253.98"));
    EXPECT_EQ(result.totals.lip, QStringLiteral("9.588"));
    EXPECT_EQ(result.totals.glu, QStringLiteral("29.58"));
}

TEST_F(TallyTest, LinesNameTheFood)
{
    EXPECT_EQ(RunSteps({{0}}, QChar('.')).line, QStringLiteral("hamburger\n"));
    // Only the last click's line comes back: the hamburger is not in it, and the removal carries
    // its own prefix.
    EXPECT_EQ(RunSteps({{0}, {44, true}}, QChar('.')).line, QStringLiteral("MOINS: Bière\n"));
}

TEST_F(TallyTest, GramsAreTheNewTotalsAsNumbers)
{
    // The comma shapes the texts only: the grams must still come out as the numbers 9.588, 12.342
    // and 29.58.
    const FoodClickResult result = RunSteps({{0}}, QChar(','));
    EXPECT_EQ(result.grams.lipids, 9.588);
    EXPECT_EQ(result.grams.proteins, 12.342);
    EXPECT_EQ(result.grams.carbohydrates, 29.58);
}

TEST(PortionOf, UsesDecimalValuesAndTheDrinkDivisor)
{
    // This test does not use the fixture, so it fills the table itself and can run alone.
    Aliments::Fill();
    const PortionValues hamburger = PortionOf(Aliments::At(0));
    EXPECT_EQ(hamburger.energy, 253.98);
    // Exact comparison, so the expected value is worked out in doubles, multiplying before
    // dividing: 102 * 9.4 / 100. The drink below divides by 10 instead: 25 * 0.01 / 10 = 0.025.
    EXPECT_EQ(hamburger.lipids, 102 * 9.4 / 100);
    const PortionValues light = PortionOf(Aliments::At(40));
    EXPECT_EQ(light.energy, 2.5);
    EXPECT_EQ(light.carbohydrates, 25 * 0.01 / 10);
    // A copy, so that changing the flag leaves the shared table as it was for other tests.
    Aliment anyTrue = Aliments::At(37);
    anyTrue.Liquide = 1; // any non-zero value is a drink
    EXPECT_EQ(PortionOf(anyTrue).energy, 102.5);
}

} // namespace
