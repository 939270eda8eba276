// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/meal.h"

#include <QByteArray>
#include <QString>

// The meal sheet as the bytes of a PDF document, or nothing when its pages could not be drawn.
QByteArray MealPdfBytes(const Meal& meal);

// Writes the meal sheet as a PDF file at path. The sheet goes to a temporary file beside it that
// takes the file's name only once it is whole, so a failure leaves nothing behind and an older
// file as it was. Returns why it failed, in French, or an empty text.
QString WriteMealPdf(const Meal& meal, const QString& path);
