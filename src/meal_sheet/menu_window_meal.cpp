// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu_window_meal.h"

#include "controls/form_builder.h"
#include "controls/label.h"
#include "controls/menu_list.h"

#include <QWidget>

// Returns a closure that looks the controls up again on each call, so every reading reflects what
// the window shows at that moment. It holds form by reference and separator by copy.
MealReader MenuWindowMeal(const QWidget& form, QChar separator)
{
    return [&form, separator] {
        const auto text = [&](const char* name) {
            return FindControl<Label>(&form, name)->text();
        };
        // Frame k takes its left edge from pcLip and its width from cadre, both in twips.
        std::array<BarFrame, 2> frames{};
        for (int k = 0; k < 2; ++k)
            frames[static_cast<std::size_t>(k)] = {
                FindControl<Label>(&form, "pcLip", k)->leftTwips(),
                FindControl<Label>(&form, "cadre", k)->widthTwips()};
        // The five texts are matched by position, so their order must stay energy first, then
        // lipids, proteins and carbohydrates.
        return MealFor(
            FindControl<MenuList>(&form, "Label4")->text(),
            {text("LblKCal"), text("LblKJ"), text("LblLip"), text("LblProt"), text("LblGlu")},
            frames, separator, QDate::currentDate());
    };
}
