// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/meal.h"

#include <QString>

#include <functional>

class QWidget;

// Prints the meal sheet on a printer the user picks in the system's print dialog, over parent,
// without waiting for the dialog. dialogPrintsToAFile tells whether that dialog still prints, to a
// PDF file, when no printer is installed (Platform::PrintDialogPrintsToAFile). failed receives a
// French message when the sheet could not be printed. A Qt built without print support says so
// through failed instead.
void PrintMeal(QWidget& parent, const Meal& meal, bool dialogPrintsToAFile,
               const std::function<void(QString)>& failed);
