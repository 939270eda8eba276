// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "aliment.h"

#include <QChar>
#include <QString>

#include <array>

// The three lines of the information panel for one food and its portion energy e (kcal):
// the name, e with its kcal per 100, and e in kilojoules. The second line always writes e with a
// point and a space in the sign place; the third uses the locale's separator.
std::array<QString, 3> FoodInfoLines(const Aliment& food, double e, QChar separator);
