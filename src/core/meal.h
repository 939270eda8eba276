// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "equivalents.h"
#include "meal_rows.h"
#include "split_bars.h"
#include "tally.h"

#include <QChar>
#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <vector>

// The meal as the menu window shows it at one moment, for a sheet or a table. It is read from
// the window's controls whenever it is wanted and never kept.
struct Meal {
    QDate date;
    std::vector<MealRow> rows;
    TotalTexts totals;
    SplitBars bars;
    EquivalentFields equivalents;
};

// The meal of a menu list and the five total texts; the bars are drawn as the window draws them
// in its frames, from the gram totals.
Meal MealFor(const QString& menuList, const TotalTexts& totals,
             const std::array<BarFrame, 2>& frames, QChar separator, QDate date);

// Gives the meal of a window when asked.
using MealReader = std::function<Meal()>;
