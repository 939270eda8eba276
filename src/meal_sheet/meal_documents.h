// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "meal.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

// The meal's documents as the windows ask for them: the sheet printed (PrintMeal), saved as a PDF
// file (WriteMealPdf) or made as PDF bytes (MealPdfBytes). Drawing the sheet and printing it
// need code and libraries, Qt's print support among them, that the program needs for nothing
// else: where the program is built against shared libraries they live in a module that is loaded
// when the user first asks for a document (meal_documents_on_demand.cpp), so that no start pays
// for loading them or binding their symbols; elsewhere they are linked in (meal_documents.cpp).
namespace MealDocuments {

void Print(QWidget& parent, const Meal& meal, const std::function<void(QString)>& failed);
QString SavePdf(const Meal& meal, const QString& path);
QByteArray Pdf(const Meal& meal);

} // namespace MealDocuments
