// SPDX-License-Identifier: GPL-3.0-or-later
#include "food_info.h"

#include "number_text.h"
#include "tally.h"

// Joins the food's name and per-100 figure with the portion energy e, which the caller supplies;
// the food's Portion is not consulted here.
std::array<QString, 3> FoodInfoLines(const Aliment& food, double e, QChar separator)
{
    return {food.Nom,
            SignedNumberText(e) + QStringLiteral(" kcal pour la portion. (") +
                NumberText(food.KCal, separator) + QStringLiteral(" kcal/100g)"),
            KiloJouleText(e * KiloJoulesPerKiloCalorie, separator) + QStringLiteral(" kjoules")};
}
