// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_link_opening.h"

#include "core/meal_link.h"
#include "form1.h"

#include <QMessageBox>

// Tries the fragment as a meal link through MealLink::Presses, and either hands the presses to the
// form's Replay or raises a message box over the form.
void OpenMealLink(Form1& form, const QString& fragment)
{
    if (fragment.isEmpty())
        return;
    if (const std::optional<FoodPresses> presses = MealLink::Presses(fragment)) {
        form.Replay(*presses);
        return;
    }
    auto* note = new QMessageBox(
        QMessageBox::Information, QStringLiteral("Tavelo"),
        QStringLiteral("L'adresse de la page ne contient pas de repas que Tavelo sache lire : "
                       "le repas n'a pas été changé."),
        QMessageBox::Ok, &form);
    note->setObjectName(QStringLiteral("MealLinkNote"));
    // open() returns at once, so the note lives on the heap and frees itself when closed.
    note->setAttribute(Qt::WA_DeleteOnClose);
    note->open();
}
