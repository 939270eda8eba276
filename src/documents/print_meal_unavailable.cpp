// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_meal.h"

// For a Qt built without print support on a system where the program prints itself (in a
// browser, the browser prints instead): the PDF can still be saved and printed from elsewhere.
void PrintMeal(QWidget& /*parent*/, const Meal& /*meal*/, bool /*dialogPrintsToAFile*/,
               const std::function<void(QString)>& failed)
{
    failed(QStringLiteral("L'impression n'est pas disponible ici : enregistrez le repas en PDF, "
                          "puis imprimez ce fichier."));
}
