// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layouts/control_row.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <span>

// "Command1(5)" for an element of a control array, the plain name otherwise.
QString ControlName(const char* name, int index);

// Makes the controls of a window from its layout tables. Labels are listed from front to back
// and buttons lie in front of every label; a later sibling stacks above an earlier one, so the
// labels are made from the back, then the buttons. A name given twice ends the program, as
// FindControl does.
void BuildControls(QWidget* form, std::span<const ControlRow> labelsFrontToBack,
                   std::span<const ControlRow> buttons);

// Draws the window's controls and text at a scale (WindowScale): every position, size, font and
// line of the layout times scale, the layout's top left corner at origin. The window's own size
// is its code's to set.
void ScaleControls(QWidget* form, double scale, QPoint origin = {});

// A control the window's code has asked for by name carries this property, set to true; the rest
// stay as the builder made them.
inline constexpr char LookedUpProperty[] = "lookedUp";

// The control of that name and index on the form. One that is not there, or not of that kind,
// ends the program at once with a message naming the window and the control, in every build:
// a slip in a layout table or a window shows where it is, not as a crash in some later handler.
QWidget* FindControlOf(const QMetaObject& kind, const QWidget* form, const char* name, int index);

template <class Control> Control* FindControl(const QWidget* form, const char* name, int index = -1)
{
    return static_cast<Control*>(FindControlOf(Control::staticMetaObject, form, name, index));
}
