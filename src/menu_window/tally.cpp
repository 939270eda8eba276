// SPDX-License-Identifier: GPL-3.0-or-later
#include "tally.h"

#include "common/number_text.h"

#include <cmath>

// Computes what one portion of a food contributes, then adds it to or subtracts it from the
// running totals. The totals travel as text: FoodClick parses the previous ones, applies the
// portion and formats the new ones.
PortionValues PortionOf(const Aliment& food)
{
    // With Portion 150 and KCal 200, a solid gives 150 * 200 / 100 = 300; a liquid divides by 10
    // instead.
    const double d = food.Liquide != 0 ? 10.0 : 100.0;
    const double portion = food.Portion;
    return {portion * food.KCal / d, portion * DecimalValue(food.Lip) / d,
            portion * DecimalValue(food.Prot) / d, portion * DecimalValue(food.Glu) / d};
}

// Rounds to six decimals to drop binary residue: 0.1 + 0.2 becomes 0.3, and a leftover of -2.7e-17
// compares equal to zero.
double ExactTotal(double x)
{
    constexpr double Scale = 1e6;
    return std::round(x * Scale) / Scale;
}

FoodClickResult FoodClick(const Aliment& food, const PortionValues& portion,
                          const TotalTexts& before, bool subtract, QChar separator)
{
    const double sign = subtract ? -1.0 : 1.0;
    const auto next = [&](const QString& text, double value) {
        return ExactTotal(TextNumber(text, separator) + sign * value);
    };
    const double kcal = next(before.kcal, portion.energy);
    const Grams grams{next(before.lip, portion.lipids), next(before.prot, portion.proteins),
                      next(before.glu, portion.carbohydrates)};
    const QString line =
        (subtract ? QStringLiteral("MOINS: ") : QString()) + food.Nom + QLatin1Char('\n');

    // The exact comparison works because next has rounded kcal. Reaching zero by subtraction also
    // drops any grams left over; a negative total does not come here.
    if (subtract && kcal == 0.0)
        return {line, true, TotalTexts{}, Grams{}};

    // Kilojoules are derived from the new kcal total, not accumulated from the previous text.
    return {line,
            false,
            {NumberText(kcal, separator), KiloJouleText(kcal * KiloJoulesPerKiloCalorie, separator),
             NumberText(grams.lipids, separator), NumberText(grams.proteins, separator),
             NumberText(grams.carbohydrates, separator)},
            grams};
}
