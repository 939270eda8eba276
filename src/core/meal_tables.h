// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "meal.h"

#include <QString>

// The meal as a table for the clipboard: a heading row, one row per menu line (a subtracted one
// named "MOINS: " and the food, with negative values), then the totals. The columns are the
// food, the portion, kcal, lipids, proteins and carbohydrates.

// Columns apart by tabs and rows ended by line feeds, which a spreadsheet pastes as cells.
QString MealPlainTable(const Meal& meal);

// An HTML <table>, which a word processor pastes as a table; it is well-formed XML too.
QString MealHtmlTable(const Meal& meal);
