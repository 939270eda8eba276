// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control_row.h"

#include <QString>
#include <QWidget>

#include <span>

// "Command1(5)" for an element of a control array, the plain name otherwise.
QString ControlName(const char* name, int index);

// Makes the controls of a window from its layout tables. Labels are listed from front to back
// and buttons lie in front of every label; a later sibling stacks above an earlier one, so the
// labels are made from the back, then the buttons.
void BuildControls(QWidget* form, std::span<const ControlRow> labelsFrontToBack,
                   std::span<const ControlRow> buttons);

// The control of that name and index on the form, which must exist.
template <class Control> Control* FindControl(const QWidget* form, const char* name, int index = -1)
{
    auto* control = form->findChild<Control*>(ControlName(name, index), Qt::FindDirectChildrenOnly);
    Q_ASSERT(control != nullptr);
    return control;
}
