// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout_row.h"

#include <cstring>
#include <stdexcept>
#include <string>

// Name and index must both match: pcLip with the default -1 finds nothing, since its rows are 0
// and 1. The reference points into the caller's table.
const ControlRow& LayoutRow(std::span<const ControlRow> rows, const char* name, int index)
{
    for (const ControlRow& row : rows)
        if (std::strcmp(row.name, name) == 0 && row.index == index)
            return row;
    throw std::out_of_range(std::string("no control ") + name + " in the layout");
}

// Throws as LayoutRow does when the control is absent.
QString LayoutCaption(std::span<const ControlRow> rows, const char* name, int index)
{
    return QString::fromUtf8(LayoutRow(rows, name, index).caption);
}
