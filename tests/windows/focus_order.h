// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// A button of the menu window, by its name in the layout and its index in its array (or -1).
struct FocusStop {
    const char* name;
    int index;
};

// The menu window's buttons in their keyboard focus order, from Command2, which holds the focus
// at first: the burgers and chicken from the middle down, the rest of the foods upwards, then
// the three commands. Tab moves one stop on and wraps round to Command2.
inline const std::vector<FocusStop>& MenuFocusOrder()
{
    static const std::vector<FocusStop> order{
        {"Command2", -1}, {"Command1", 15}, {"Command1", 14}, {"Command1", 13}, {"Command1", 12},
        {"Command1", 11}, {"Command1", 10}, {"Command1", 9},  {"Command1", 8},  {"Command1", 7},
        {"Command1", 6},  {"Command1", 5},  {"Command1", 4},  {"Command1", 3},  {"Command1", 2},
        {"Command1", 1},  {"Command1", 0},  {"Command1", 16}, {"Command1", 17}, {"Command1", 18},
        {"Command1", 19}, {"Command1", 20}, {"Command1", 21}, {"Command1", 22}, {"Command1", 23},
        {"Command1", 24}, {"Command1", 25}, {"Command1", 26}, {"Command1", 27}, {"Command1", 28},
        {"Command1", 29}, {"Command1", 30}, {"Command1", 31}, {"Command1", 32}, {"Command1", 33},
        {"Command1", 34}, {"Command1", 35}, {"Command1", 36}, {"Command1", 37}, {"Command1", 38},
        {"Command1", 39}, {"Command1", 40}, {"Command1", 41}, {"Command1", 42}, {"Command1", 43},
        {"Command1", 44}, {"BtnMoins", -1}, {"Command3", -1}, {"Command4", -1},
    };
    return order;
}
