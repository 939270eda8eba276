// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal.h"

#include "number_text.h"

Meal MealFor(const QString& menuList, const TotalTexts& totals,
             const std::array<BarFrame, 2>& frames, QChar separator, QDate date)
{
    // The gram texts are the totals at their 15-digit decimal form, which is how the tally
    // computed them: read back, they give the bars the window shows.
    const Grams grams{TextNumber(totals.lip, separator), TextNumber(totals.prot, separator),
                      TextNumber(totals.glu, separator)};
    return {date, MealRows(menuList, separator), totals, SplitBarsFor(grams, frames, separator),
            EquivalentsFor(totals.kcal, totals.kj, separator)};
}
