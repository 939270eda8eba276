// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/aliments.h"
#include "core/meal.h"
#include "core/tally.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// Checks that a meal rebuilt from the window's texts has the same bars as those drawn from its
// grams. The fixture replays clicks: each passes the current totals to FoodClick and keeps the
// list, totals and grams that come back. MealFor then gets only the texts and SplitBarsFor only
// the grams, both with these frames, and their bars must agree after each click.
const std::array<BarFrame, 2> Frames{{{6270.0F, 4275.0F}, {6270.0F, 4275.0F}}};

// The food table is shared by the suite, but each test gets a new fixture, so its list, totals and
// grams start out fresh.
class MealTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Aliments::Fill(); }

    // Clicks the foods as the menu window does, keeping its texts and the grams it draws from.
    void Click(int food, bool subtract = false)
    {
        const Aliment& entry = Aliments::At(food);
        const FoodClickResult result =
            FoodClick(entry, PortionOf(entry), totals, subtract, separator);
        // When the click empties the meal, the whole list goes and the click's own line is not
        // kept.
        list = result.emptied ? QString() : list + result.line;
        totals = result.totals;
        grams = result.grams;
    }

    // One separator serves clicks, meal and bars: the totals are texts, and reading them with
    // another would fail.
    QChar separator = QLatin1Char(',');
    QString list;
    TotalTexts totals;
    Grams grams;
};

TEST_F(MealTest, BarsAreThoseTheWindowDrawsFromItsGrams)
{
    // Additions, and a removal that leaves a long decimal tail in the binary sums.
    for (const auto& [food, subtract] : std::vector<std::pair<int, bool>>{
             {0, false}, {37, false}, {11, false}, {24, false}, {37, true}}) {
        Click(food, subtract);
        const Meal meal = MealFor(list, totals, Frames, separator, QDate(2026, 12, 20));
        const SplitBars window = SplitBarsFor(grams, Frames, separator);
        // Stops here if the meal claims to have no bars, before its segments are compared.
        ASSERT_FALSE(meal.bars.empty);
        for (std::size_t k = 0; k < 2; ++k) {
            for (std::size_t n = 0; n < 3; ++n) {
                SCOPED_TRACE(testing::Message() << food << " bar " << k << " segment " << n);
                // Compared without tolerance, so a rounding residue in the grams may not move a
                // segment.
                EXPECT_EQ(meal.bars.bars[k][n].left, window.bars[k][n].left);
                EXPECT_EQ(meal.bars.bars[k][n].width, window.bars[k][n].width);
                EXPECT_EQ(meal.bars.bars[k][n].caption, window.bars[k][n].caption);
            }
        }
        // One row for each line end in the list: a removal counts as a row of its own and does not
        // delete an earlier one.
        EXPECT_EQ(meal.rows.size(), static_cast<std::size_t>(list.count(QLatin1Char('\n'))));
    }
}

TEST_F(MealTest, AnEmptyMealHasNoRowsZerosAndEmptyBars)
{
    const Meal meal = MealFor(list, totals, Frames, separator, QDate(2026, 12, 20));
    EXPECT_TRUE(meal.rows.empty());
    EXPECT_TRUE(meal.bars.empty);
    EXPECT_EQ(meal.totals.kcal, QStringLiteral("0"));
    EXPECT_EQ(meal.equivalents.kj, QStringLiteral("0"));
    for (const QString& field : {meal.equivalents.sleep.hours, meal.equivalents.sleep.minutes,
                                 meal.equivalents.walking.minutes, meal.equivalents.teamSport.hours,
                                 meal.equivalents.floors})
        EXPECT_EQ(field, QStringLiteral("0"));
}

} // namespace
