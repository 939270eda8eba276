// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QSize>
#include <QString>

// The page around the program (index.html): what it shows besides the windows. Its texts are the
// page's own; the program only says which to show.
namespace Page {

// Gives the screen, the canvas the windows are drawn on, a window of this size, colours the page
// around it and shows it in place of the loading line. The page fits the screen to itself, at a
// scale no smaller than smallestScale, the one Qt started at.
void HoldScreen(QSize size, QColor background, double smallestScale);

// Replaces the screen with the line saying that the program has ended, and a link to start it
// again.
void ShowEnded();

// Replaces the screen with the line saying why the program could not start.
void ShowStartFailure(const QString& line);

// Whether the user may well point with a finger: the browser's main pointer is coarse (a phone,
// a tablet), or the device has a touch screen, a laptop's as well, which may be touched too.
bool TouchFirst();

// While ask holds, leaving or reloading the page asks first, in the browser's own words.
void AskBeforeLeaving(bool ask);

} // namespace Page
