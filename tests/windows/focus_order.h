// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/form1.h"

#include <vector>

// A button of the menu window, by its name in the layout and its index in its array (or -1).
struct FocusStop {
    const char* name;
    int index;
};

// The menu window's buttons in their keyboard focus order, from Command2, which holds the focus
// at first: the burgers and chicken from the middle down, the rest of the foods upwards, then
// the three commands. Tab moves one stop on and wraps round to Command2.
inline std::vector<FocusStop> MenuFocusOrder()
{
    std::vector<FocusStop> order{{"Command2", -1}};
    for (int i = 15; i >= 0; --i)
        order.push_back({"Command1", i});
    for (int i = 16; i < Form1::FoodCount; ++i)
        order.push_back({"Command1", i});
    order.insert(order.end(), {{"BtnMoins", -1}, {"Command3", -1}, {"Command4", -1}});
    return order;
}
