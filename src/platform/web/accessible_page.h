// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QByteArray>
#include <QString>

// The page's side of what a screen reader finds of the windows (index.html's taveloAccessible):
// out-of-sight HTML buttons and texts that stand for the controls drawn on the canvas.
namespace AccessiblePage {

// Puts the page's twin of the windows in place, empty; pressed is called with the accessible id
// of each button a screen reader presses there.
void Start(void (*pressed)(QAccessible::Id));

// Replaces the twin's windows with these, as JSON: a list of windows, each with its id, name,
// whether it is a dialog, whether a modal window blocks it, and its nodes (id, kind "button",
// "text", "list", "image" or "menuitem", name, description, disabled); a menu is marked so.
// Elements already there are kept, so that a screen reader does not lose its place.
void ShowWindows(const QByteArray& windows);

// Brings one node already shown up to date, as JSON like a node of ShowWindows; a menu list
// ("list") is given its whole text as its name only where the page has it not, and otherwise
// follows its changes, "append" with a line or "clear".
void UpdateNode(const QByteArray& node);

// Tells a screen reader, politely, in the page's one live region, what an action did.
void Announce(const QString& sentence);

} // namespace AccessiblePage
