// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/aliments.h"
#include "core/meal_tables.h"
#include "qstring_printer.h"
#include "windows/table_parsing.h"

#include <gtest/gtest.h>

namespace {

// Checks a meal written as a tab-separated table and as an HTML table. Composed fills the food
// table, then has MealFor build the rows from the list text, with the totals given as ready texts.
// Each test parses the written table back into cells, so it checks content and not exact markup.
Meal Composed()
{
    Aliments::Fill();
    // The totals agree with the list below: the orange juice is added and removed, which leaves
    // 253,98 + 102,5 = 356,48 kcal. They use the comma that is passed as separator.
    TotalTexts totals{QStringLiteral("356,48"), QStringLiteral("1490,09"), QStringLiteral("9,588"),
                      QStringLiteral("12,342"), QStringLiteral("55,33")};
    return MealFor(QStringLiteral("hamburger\nJus d'orange petit\nMOINS: Jus d'orange petit\n"
                                  "Coca Cola petit\n"),
                   totals, {{{6270.0F, 4275.0F}, {6270.0F, 4275.0F}}}, QLatin1Char(','),
                   QDate(2026, 12, 20));
}

// Shared by both formats. The removed drink keeps its own row with negative figures, and the
// kilojoule total does not appear.
const Table Expected = {
    {"Aliment", "Portion", "kcal", "Lipides (g)", "Protides (g)", "Glucides (g)"},
    {"hamburger", "102 g", "253,98", "9,588", "12,342", "29,58"},
    {"Jus d'orange petit", "20 cl", "80", "0", "0", "20,2"},
    {"MOINS: Jus d'orange petit", "20 cl", "-80", "0", "0", "-20,2"},
    {"Coca Cola petit", "25 cl", "102,5", "0", "0", "25,75"},
    {"Total", "", "356,48", "9,588", "12,342", "55,33"},
};

TEST(MealTables, PlainTextIsTabSeparatedRowsWithTotals)
{
    EXPECT_EQ(ParsePlainTable(MealPlainTable(Composed())), Expected);
}

TEST(MealTables, HtmlIsOneTableWithTheSameCells)
{
    Table cells = ParseHtmlTable(MealHtmlTable(Composed()));
    // The heading and the totals are heading cells, the foods ordinary ones.
    ASSERT_EQ(cells.size(), Expected.size());
    for (std::size_t r = 0; r < cells.size(); ++r) {
        // The first and last rows; the parser marks their heading cells with a leading '#'.
        const bool heading = r == 0 || r + 1 == cells.size();
        for (QString& cell : cells[r]) {
            EXPECT_EQ(cell.startsWith(QLatin1Char('#')), heading) << r;
            // The mark is taken off so that the cells can be compared with Expected, which has
            // none.
            if (heading)
                cell.remove(0, 1);
        }
    }
    EXPECT_EQ(cells, Expected);
}

TEST(MealTables, AnEmptyMealIsTheHeadingAndZeroTotals)
{
    const Meal empty = MealFor(QString(), TotalTexts{}, {{{6270.0F, 4275.0F}, {6270.0F, 4275.0F}}},
                               QLatin1Char('.'), QDate(2026, 12, 20));
    // An untouched TotalTexts must show as zeros, not as blank cells.
    const Table expected = {Expected.front(), {"Total", "", "0", "0", "0", "0"}};
    EXPECT_EQ(ParsePlainTable(MealPlainTable(empty)), expected);
}

TEST(MealTables, HtmlEscapesWhatItQuotes)
{
    Meal meal = Composed();
    meal.rows.front().food = QStringLiteral("<b>pain & \"sel\"</b>");
    const Table cells = ParseHtmlTable(MealHtmlTable(meal));
    // Guards cells[1], the first food's row under the heading.
    ASSERT_GE(cells.size(), 2U);
    // The parser gives back the plain name only if it was escaped; a raw <b> would have been read
    // as a tag.
    EXPECT_EQ(cells[1].front(), QStringLiteral("<b>pain & \"sel\"</b>"));
}

} // namespace
