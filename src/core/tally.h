// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "aliment.h"

#include <QChar>
#include <QString>

// The arithmetic of the meal. The meal's totals live only as the texts of the five total fields;
// a click reads them back, adds or removes one portion, and gives the new texts.

inline constexpr double KiloJoulesPerKiloCalorie = 4.18;

// How a subtracted food's line in the menu list starts.
inline constexpr QLatin1StringView SubtractedLinePrefix("MOINS: ");

// One portion of a food: energy in kcal, nutrients in grams.
struct PortionValues {
    double energy = 0.0;
    double lipids = 0.0;
    double proteins = 0.0;
    double carbohydrates = 0.0;
};

PortionValues PortionOf(const Aliment& food);

struct Grams {
    double lipids = 0.0;
    double proteins = 0.0;
    double carbohydrates = 0.0;
};

// The texts of LblKCal, LblKJ, LblLip, LblProt and LblGlu.
struct TotalTexts {
    QString kcal = QStringLiteral("0");
    QString kj = QStringLiteral("0");
    QString lip = QStringLiteral("0");
    QString prot = QStringLiteral("0");
    QString glu = QStringLiteral("0");
};

struct FoodClickResult {
    QString line; // the menu-list line, with its line feed
    bool emptied; // the removal brought the energy back to 0: the meal is empty again
    TotalTexts totals;
    Grams grams; // the new gram totals as numbers, for the bars
};

// Adds one portion of food to the totals, or removes it when subtract is set; portion is
// PortionOf(food).
FoodClickResult FoodClick(const Aliment& food, const PortionValues& portion,
                          const TotalTexts& before, bool subtract, QChar separator);

// A total at its decimal value. Every portion is exact at four decimals, so rounding each new
// total to six keeps the sums exact: removing what was added gives back the earlier total, down
// to exactly 0, instead of leaving residues such as 3.01980662698043E-14.
double ExactTotal(double x);
