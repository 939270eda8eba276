// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/aliments.h"
#include "core/meal_rows.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace {

class MealRowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Aliments::Fill(); }
};

struct RowCase {
    const char* food;
    bool subtracted;
    const char* portion;
    const char* kcal;
    const char* lipids;
    const char* proteins;
    const char* carbohydrates;
};

void ExpectRows(const std::vector<MealRow>& rows, const std::vector<RowCase>& expected,
                QChar separator)
{
    const auto localised = [&](const char* text) {
        return QString::fromUtf8(text).replace(QLatin1Char('.'), separator);
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].food, QString::fromUtf8(expected[i].food));
        EXPECT_EQ(rows[i].subtracted, expected[i].subtracted);
        EXPECT_EQ(rows[i].portion, QString::fromUtf8(expected[i].portion));
        EXPECT_EQ(rows[i].kcal, localised(expected[i].kcal));
        EXPECT_EQ(rows[i].lipids, localised(expected[i].lipids));
        EXPECT_EQ(rows[i].proteins, localised(expected[i].proteins));
        EXPECT_EQ(rows[i].carbohydrates, localised(expected[i].carbohydrates));
    }
}

// A solid food in grams, a drink in centilitres (divisor 10), a subtracted line with negative
// values, a food whose computed lipids carry a binary residue (9.588000000000001), and a name
// with letters outside ASCII.
const std::vector<RowCase> Meal = {
    {"hamburger", false, "102 g", "253.98", "9.588", "12.342", "29.58"},
    {"Coca Cola petit", false, "25 cl", "102.5", "0", "0", "25.75"},
    {"Bière", false, "30 cl", "141", "0", "0", "11.1"},
    {"hamburger", true, "102 g", "-253.98", "-9.588", "-12.342", "-29.58"},
};
const char* const MealList = "hamburger\nCoca Cola petit\nBière\nMOINS: hamburger\n";

TEST_F(MealRowsTest, OneRowPerLineInEitherSeparator)
{
    for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        SCOPED_TRACE(QString(separator).toStdString());
        ExpectRows(MealRows(QString::fromUtf8(MealList), separator), Meal, separator);
    }
}

TEST_F(MealRowsTest, AnEmptyListHasNoRows)
{
    EXPECT_TRUE(MealRows(QString(), QLatin1Char('.')).empty());
}

TEST_F(MealRowsTest, ALineThatNamesNoFoodGivesNoRow)
{
    // Only whole names count: a name's start, another case, or "MOINS:" without its space.
    const QString list = QStringLiteral("Coca Cola\nHAMBURGER\nMOINS:hamburger\nhamburger\n");
    ExpectRows(MealRows(list, QLatin1Char('.')), {Meal[0]}, QLatin1Char('.'));
}

} // namespace
