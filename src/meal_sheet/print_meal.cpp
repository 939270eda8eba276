// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_meal.h"

#include "meal_pdf.h"
#include "meal_sheet_painter.h"
#include "platform/platform.h"
#include "print_job.h"

// Packs the sheet's drawing and the failure callback into a PrintJob and hands it to the dialog.
void PrintMeal(QWidget& parent, const Meal& meal, const std::function<void(QString)>& failed)
{
    PrintJob job;
    job.proposedFile = ProposedMealPdfPath();
    job.dialogPrintsToAFile = Platform::PrintDialogPrintsToAFile();
    // The meal is captured by copy because PrintWithDialog returns before the user accepts, and
    // drawing happens only then.
    job.draw = [meal](QPagedPaintDevice& printer) {
        return MealSheet::Draw(printer, meal);
    };
    job.failed = failed;
    PrintWithDialog(parent, job);
}
