// SPDX-License-Identifier: GPL-3.0-or-later
#include "tally.h"

#include "number_text.h"

#include <cmath>

// Computes what a portion brings and moves the meal's totals by it. PortionOf scales the food's
// values to its portion; FoodClick reads the earlier total texts, adds or subtracts the portion,
// passes each sum through ExactTotal and writes the new texts. The separator must be the one the
// earlier texts were written with, or their decimals do not read back.
PortionValues PortionOf(const Aliment& food)
{
    // A portion of 25 with a KCal of 40 brings 100 kcal when Liquide is set, and 10 otherwise.
    const double d = food.Liquide != 0 ? 10.0 : 100.0;
    const double portion = food.Portion;
    return {.energy = portion * food.KCal / d,
            .lipids = portion * DecimalValue(food.Lip) / d,
            .proteins = portion * DecimalValue(food.Prot) / d,
            .carbohydrates = portion * DecimalValue(food.Glu) / d};
}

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
    const Grams grams{.lipids = next(before.lip, portion.lipids),
                      .proteins = next(before.prot, portion.proteins),
                      .carbohydrates = next(before.glu, portion.carbohydrates)};
    const QString line =
        (subtract ? QString(SubtractedLinePrefix) : QString()) + food.Nom + QLatin1Char('\n');

    // The exact comparison holds because ExactTotal has rounded the sum. Energy alone decides:
    // whatever grams remain are dropped, and every text returns to "0", the kilojoules included.
    if (subtract && kcal == 0.0)
        return {.line = line, .emptied = true, .totals = TotalTexts{}, .grams = Grams{}};

    // The kilojoules are derived from the new kcal total, not from their earlier text, so their
    // rounding to two decimals does not build up from click to click.
    return {.line = line,
            .emptied = false,
            .totals = {.kcal = NumberText(kcal, separator),
                       .kj = KiloJouleText(kcal * KiloJoulesPerKiloCalorie, separator),
                       .lip = NumberText(grams.lipids, separator),
                       .prot = NumberText(grams.proteins, separator),
                       .glu = NumberText(grams.carbohydrates, separator)},
            .grams = grams};
}
