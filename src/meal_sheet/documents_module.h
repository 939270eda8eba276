// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "meal.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

// What the documents module gives the program that loads it: PrintMeal, WriteMealPdf and
// MealPdfBytes, found through the one name the module exports.
struct DocumentsModule {
    void (*print)(QWidget& parent, const Meal& meal, bool dialogPrintsToAFile,
                  const std::function<void(QString)>& failed);
    QString (*savePdf)(const Meal& meal, const QString& path);
    QByteArray (*pdf)(const Meal& meal);
};

extern "C" Q_DECL_EXPORT const DocumentsModule* TaveloDocumentsModule();
