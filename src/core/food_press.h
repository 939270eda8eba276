// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// One press of a food button as a meal is replayed: food is the catalogue index, the button
// Command1(food); subtract says that "SOUSTRAIRE" was pressed just before it.
struct FoodPress {
    int food;
    bool subtract;
};

// A meal as the presses that compose it, in order, from an empty menu list.
using FoodPresses = std::vector<FoodPress>;
