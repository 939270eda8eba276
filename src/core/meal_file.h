// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "food_press.h"
#include "meal_rows.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A meal file (.tavelo), which a person can read and write too: UTF-8 text, a first line that
// names the format and its version, then the menu list's lines as the window shows them, one a
// line: the food's name, or "MOINS: " and the name. Foods are named, not numbered, so that a file
// keeps its meaning when the catalogue grows.

// The first line of the files this version writes and reads.
inline constexpr QLatin1StringView MealFileHeading("Tavelo repas 1");

// Larger than any meal a class composes; what is larger is refused unread.
inline constexpr qint64 MealFileMaxBytes = 1024 * 1024;
inline constexpr int MealFileMaxLines = 100'000;

// The file of the meal whose menu list has these rows.
QByteArray MealFileBytes(const std::vector<MealRow>& rows);

// What a meal file's bytes hold: the presses that compose its meal, or, when problem is not
// empty, why it holds none, in French, to follow "…n'a pas pu être ouvert : ". The catalogue
// must be filled. A file is read whole before anything is given, so a bad line anywhere gives no
// presses at all.
struct MealFileReading {
    FoodPresses presses;
    QString problem;
};
MealFileReading ReadMealFile(const QByteArray& bytes);
