// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a screen reader says of the windows, in French: figures with their units, and the one
// short sentence that tells what an action did.
namespace SpokenText {

// A control's text as it is read: a figure of the windows (window and control are their
// objectNames) with its unit, "253,98 kcal", "12 g de lipides"; any other text as it is.
QString WithUnit(const QString& window, const QString& control, const QString& text);

// A food the menu list gained, as its line names it: "Hamburger ajouté. 253,98 kcal au total.",
// or "retiré" for a subtracted line; kcal is the total as the window shows it.
QString FoodListed(const QString& line, const QString& kcal);

// The menu list emptied.
QString MenuEmptied();

// The equivalents window as it opens: the energy and what it takes to spend it, the figures as
// the window shows them.
QString EquivalentsOpened(const QString& kcal, const QString& sleepHours,
                          const QString& sleepMinutes, const QString& walkHours,
                          const QString& walkMinutes);

// The equivalents window closed, the menu window back.
QString EquivalentsClosed();

} // namespace SpokenText
