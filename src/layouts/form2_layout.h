// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control_row.h"
#include "layout_colours.h"

#include <cstdint>
#include <span>

// The equivalents window's layout, in twips.
namespace Form2Layout {

inline constexpr int ClientWidth = 7305;
inline constexpr int ClientHeight = 6135;
inline constexpr std::uint32_t Background = LayoutColour::PalePeach;

// Line1, the separator between the activities and the daily needs, across the whole width.
inline constexpr int SeparatorTop = 3825;

// BtnQuit.
std::span<const ControlRow> Buttons();

// Every label, from front to back.
std::span<const ControlRow> Labels();

} // namespace Form2Layout
