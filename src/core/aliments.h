// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "aliment.h"

#include <array>

// The built-in catalogue, the program's only data. It starts empty and is filled once by the
// menu window's load step; after that it is only read.
class Aliments {
public:
    static constexpr int Capacity = 51;  // indices 0 to 50
    static constexpr int FoodCount = 45; // the foods fill 0 to 44; the rest stay empty

    // Writes the 45 foods into entries 0 to 44, in ascending order.
    static void Fill();

    // Entry i; an index outside 0 to 50 is a programming error and throws std::out_of_range
    // before anything is read.
    static const Aliment& At(int i);

private:
    static std::array<Aliment, Capacity>& Table();
};
