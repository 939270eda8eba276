// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control_row.h"

#include <QString>

#include <span>

// The row of a window's layout table for one control, which must be there. The sheet takes the
// windows' fixed texts and colours from the tables that make the windows, so both always agree.
const ControlRow& LayoutRow(std::span<const ControlRow> rows, const char* name, int index = -1);

QString LayoutCaption(std::span<const ControlRow> rows, const char* name, int index = -1);
