// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "food_press.h"
#include "meal_rows.h"

#include <QString>

#include <optional>
#include <vector>

// A meal carried in a page address's fragment, so that a link or its QR code gives the same
// meal: "repas=", the format's version mark "1.", then one byte for each press (the food's index,
// and 0x80 for a subtraction) in unpadded base64url. Foods travel as indices here, unlike in a
// meal file, to keep the link short enough for a QR code a class can scan.
namespace MealLink {

// The fragment, without its "#".
QString Fragment(const FoodPresses& presses);

// The meal of a fragment (with or without its "#"), or none when the fragment is not a meal
// link of this version: another page's fragment, a damaged or truncated link, a food the
// catalogue does not have.
std::optional<FoodPresses> Presses(QString fragment);

// The address a meal's link opens: the page's address, without a fragment of its own, then the
// meal's fragment.
QString Address(const QString& pageAddress, const FoodPresses& presses);

// The presses that compose a menu list's rows from an empty list. The catalogue must be filled;
// a row naming no food of it is left out.
FoodPresses PressesOf(const std::vector<MealRow>& rows);

} // namespace MealLink
