// SPDX-License-Identifier: GPL-3.0-or-later
#include "meal_documents.h"

#include "meal_pdf.h"
#include "platform/platform.h"
#include "print_meal.h"

namespace MealDocuments {

// Passes each request straight to the drawing and printing code linked into the program, so no
// module is loaded and results come back unchanged.
void Print(QWidget& parent, const Meal& meal, const std::function<void(QString)>& failed)
{
    PrintMeal(parent, meal, Platform::PrintDialogPrintsToAFile(), failed);
}

QString SavePdf(const Meal& meal, const QString& path)
{
    return WriteMealPdf(meal, path);
}

QByteArray Pdf(const Meal& meal)
{
    return MealPdfBytes(meal);
}

} // namespace MealDocuments
