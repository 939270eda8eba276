// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/aliments.h"
#include "core/food_info.h"
#include "core/tally.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// Checks the three lines of text about a food: its name, the energy of its portion beside that of
// 100 g, and the portion's energy in kilojoules. The energy comes from PortionOf, so the cases
// test that sum along with the wording.
TEST(FoodInfoLines, NameEnergyAndKiloJoules)
{
    Aliments::Fill();
    const struct {
        int index;
        // Reaches only the kilojoule line; the energy line keeps its point even when this is a
        // comma.
        QChar separator;
        // For the hamburger, 249 kcal * 102 g / 100 is 253.98 kcal, and times 4.18 that is
        // 1061.6364, shown as 1061.64.
        const char* energy;
        const char* kiloJoules;
    } cases[] = {
        {0, '.', " 253.98 kcal pour la portion. (249 kcal/100g)", "1061.64 kjoules"},
        {0, ',', " 253.98 kcal pour la portion. (249 kcal/100g)", "1061,64 kjoules"},
        {37, '.', " 102.5 kcal pour la portion. (41 kcal/100g)", "428.45 kjoules"},
        {40, ',', " 2.5 kcal pour la portion. (1 kcal/100g)", "10,45 kjoules"},
        {10, '.', " 1170.56 kcal pour la portion. (236 kcal/100g)", "4892.94 kjoules"},
        {44, '.', " 141 kcal pour la portion. (47 kcal/100g)", "589.38 kjoules"},
    };
    for (const auto& c : cases) {
        const Aliment& food = Aliments::At(c.index);
        const auto lines = FoodInfoLines(food, PortionOf(food).energy, c.separator);
        EXPECT_EQ(lines[0], food.Nom);
        EXPECT_EQ(lines[1], QString::fromUtf8(c.energy)) << c.index;
        EXPECT_EQ(lines[2], QString::fromUtf8(c.kiloJoules)) << c.index;
    }
}

} // namespace
