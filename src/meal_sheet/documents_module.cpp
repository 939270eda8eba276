// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents_module.h"

#include "meal_pdf.h"
#include "print_meal.h"

// Hands out the address of one constant function table, so repeated calls return the same pointer.
const DocumentsModule* TaveloDocumentsModule()
{
    static constexpr DocumentsModule module{&PrintMeal, &WriteMealPdf, &MealPdfBytes};
    return &module;
}
