// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control_row.h"
#include "layout_colours.h"

#include <cstdint>
#include <span>

// The menu window's layout, in twips.
namespace Form1Layout {

inline constexpr int ClientWidth = 11070;
inline constexpr int ClientHeight = 8475;
inline constexpr std::uint32_t Background = LayoutColour::PalePeach;

// Command1(0) to Command1(44), then Command2, Command3, Command4 and BtnMoins.
std::span<const ControlRow> Buttons();

// Every label, from front to back.
std::span<const ControlRow> Labels();

} // namespace Form1Layout
