// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One line of the menu list as a sheet or a table shows it: the food, its portion and what the
// portion brings. A subtracted line ("MOINS: " in the list) brings negative values.
struct MealRow {
    QString food; // the catalogue name, without "MOINS: "
    bool subtracted = false;
    QString portion; // "102 g", or "25 cl" for a drink
    QString kcal;
    QString lipids; // grams, as are the two below
    QString proteins;
    QString carbohydrates;
};

// The food as the menu list names it: "MOINS: " before it on a subtracted line.
QString ListedName(const MealRow& row);

// The index in the catalogue of the food of that name, which must be filled; none for a name
// that is not the catalogue's.
std::optional<int> FoodNamed(const QString& name);

// The list's six columns as the sheet and the clipboard's tables head them: the food, the
// portion, kcal, lipids, proteins and carbohydrates.
QStringList MealColumnHeadings();

// A row's cells in those columns.
QStringList MealRowCells(const MealRow& row);

// The rows of a menu list's text, in its order, with numbers in the given decimal separator.
// The catalogue must be filled. Every line the menu window writes names a food; a line that
// names none gives no row.
std::vector<MealRow> MealRows(const QString& menuList, QChar separator);
