// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/aliments.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Checks the food table through Aliments::At: names, figures, the split between solids and drinks,
// the empty tail and the bounds. The table is static and filled once before the first test of the
// suite; the tests only read it, so their order does not matter. The last test needs no table and
// covers DecimalValue, which turns a stored float back into the decimal it was written as.
class AlimentsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Aliments::Fill(); }
};

TEST_F(AlimentsTest, KeepsNamesWithTheirLettersAndCase)
{
    EXPECT_EQ(Aliments::At(0).Nom, QStringLiteral("hamburger"));
    EXPECT_EQ(Aliments::At(24).Nom, QStringLiteral("Sauce vinaigrette légère"));
    // The size counts UTF-16 units, one for each accented letter; UTF-8 bytes taken one by one
    // would give 26.
    EXPECT_EQ(Aliments::At(24).Nom.size(), 24);
    EXPECT_EQ(Aliments::At(30).Nom, QStringLiteral("Sundae Caramel"));
    EXPECT_EQ(Aliments::At(41).Nom, QStringLiteral("Jus d'orange petit"));
    EXPECT_EQ(Aliments::At(44).Nom, QStringLiteral("Bière"));
}

TEST_F(AlimentsTest, RowsHoldTheirFigures)
{
    const Aliment& hamburger = Aliments::At(0);
    EXPECT_EQ(hamburger.Portion, 102);
    EXPECT_EQ(hamburger.Liquide, 0);
    EXPECT_EQ(hamburger.KCal, 249);
    EXPECT_FLOAT_EQ(hamburger.Prot, 12.1F);
    EXPECT_FLOAT_EQ(hamburger.Lip, 9.4F);
    EXPECT_FLOAT_EQ(hamburger.Glu, 29.0F);

    const Aliment& light = Aliments::At(40);
    EXPECT_EQ(light.Portion, 25);
    EXPECT_EQ(light.Liquide, -1);
    EXPECT_EQ(light.KCal, 1);
    // Compared exactly, which works only because DecimalValue undoes the float's error; 0.01F
    // merely widened is not 0.01.
    EXPECT_EQ(DecimalValue(light.Glu), 0.01);
}

TEST_F(AlimentsTest, DrinksAreExactlyTheLastNine)
{
    for (int i = 0; i < Aliments::FoodCount; ++i)
        EXPECT_EQ(Aliments::At(i).Liquide, i >= 36 ? -1 : 0) << i;
}

TEST_F(AlimentsTest, EveryFoodHasANameAPortionAndEnergy)
{
    int largestPortion = 0;
    for (int i = 0; i < Aliments::FoodCount; ++i) {
        const Aliment& food = Aliments::At(i);
        EXPECT_FALSE(food.Nom.isEmpty()) << i;
        EXPECT_GT(food.Portion, 0) << i;
        EXPECT_GT(food.KCal, 0) << i;
        // The explicit int makes both arguments of max one type, whatever integer type Portion
        // has.
        largestPortion = std::max<int>(largestPortion, food.Portion);
    }
    EXPECT_EQ(largestPortion, Aliments::At(10).Portion);
    EXPECT_EQ(largestPortion, 496);
}

TEST_F(AlimentsTest, SpareEntriesStayEmpty)
{
    for (int i = Aliments::FoodCount; i < Aliments::Capacity; ++i) {
        const Aliment& spare = Aliments::At(i);
        EXPECT_TRUE(spare.Nom.isEmpty()) << i;
        EXPECT_EQ(spare.Portion, 0) << i;
        EXPECT_EQ(spare.KCal, 0) << i;
        EXPECT_EQ(spare.Glu, 0.0F) << i;
    }
}

TEST_F(AlimentsTest, RejectsIndicesOutsideTheTable)
{
    // The limit is Capacity, not FoodCount: spare entries can be read, and the first index past
    // them throws.
    for (const int i : {-1, Aliments::Capacity, 1000})
        EXPECT_THROW((void)Aliments::At(i), std::out_of_range) << i;
    EXPECT_NO_THROW((void)Aliments::At(Aliments::Capacity - 1));
}

TEST(DecimalValue, GivesTheDecimalNotTheWidenedFloat)
{
    EXPECT_EQ(DecimalValue(9.4F), 9.4);
    // Shows that a plain cast is not enough: 9.4F widens to about 9.3999996.
    EXPECT_NE(static_cast<double>(9.4F), 9.4);
    EXPECT_EQ(DecimalValue(12.1F), 12.1);
    EXPECT_EQ(DecimalValue(0.01F), 0.01);
    EXPECT_EQ(DecimalValue(29.0F), 29.0);
    EXPECT_EQ(DecimalValue(0.0F), 0.0);
}

} // namespace
