// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form1_fixture.h"

#include <QTemporaryDir>

// A menu window with a composed meal: a hamburger, two small colas and one of them taken away
// again, which is 356.48 kcal and 1490.09 kJ.
class MealFixture : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        ASSERT_TRUE(folder.isValid());
        for (const int food : {0, 37, 37})
            ui.Click("Command1", food);
        ui.Click("BtnMoins");
        ui.Click("Command1", 37);
    }

    // The meal as the menu window gives it, on a fixed day.
    Meal MealOnFixedDay() const
    {
        Meal result = form.ReadMeal();
        result.date = QDate(2026, 12, 20);
        return result;
    }

    QTemporaryDir folder;
};
