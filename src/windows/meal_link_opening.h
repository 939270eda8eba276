// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Form1;

// The page was opened at a meal's link: the menu window shows that meal, as the same clicks
// would. Any other fragment, a foreign page's or a damaged link, leaves the meal as it is and
// says so in a short note; an empty one does nothing.
void OpenMealLink(Form1& form, const QString& fragment);
