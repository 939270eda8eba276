// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "meal.h"

#include <QChar>

class QWidget;

// Reads the meal from the menu window's controls whenever it is called: the menu list, the five
// total fields and the bars' frames, with today's date. form must outlive the reader.
MealReader MenuWindowMeal(const QWidget& form, QChar separator);
