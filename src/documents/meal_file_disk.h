// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/meal.h"
#include "core/meal_file.h"

#include <QString>

// Writes the meal's file (.tavelo) at path, whole or not at all, as the PDF is written. Returns
// why it failed, in French, or an empty text.
QString WriteMealFile(const Meal& meal, const QString& path);

// Reads the meal file at path. What is not a readable file, and a file too large for a meal,
// which is not read to its end, give their problem as a bad file's content does.
MealFileReading ReadMealFileAt(const QString& path);
