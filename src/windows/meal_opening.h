// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/food_press.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;

// Replaces the menu window's meal by the one the presses compose (Form1::Replay).
using MealReplayer = std::function<void(const FoodPresses&)>;

// Opens the meal file at path: replays its meal, or, when it is no meal file that can be read,
// says why in a French message over window and leaves the meal as it was.
void OpenMealFile(QWidget& window, const QString& path, const MealReplayer& replay);

// The same for a file the browser gave, named name, with these bytes.
void OpenMealFileContent(QWidget& window, const QString& name, const QByteArray& bytes,
                         const MealReplayer& replay);

// A failure to keep or open the meal told over window, which stays usable meanwhile.
void ShowMealFailure(QWidget& window, const QString& message);
