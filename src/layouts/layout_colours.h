// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The colours both windows' layouts wear, as &H00BBGGRR& words.
namespace LayoutColour {

// Both windows' background, and the faces of the menu window's command buttons.
inline constexpr std::uint32_t PalePeach = 0x00C0E0FF;
// The value boxes.
inline constexpr std::uint32_t White = 0x00FFFFFF;
// The panels behind the totals and the activities, and the equivalents window's button.
inline constexpr std::uint32_t LightOrange = 0x0080C0FF;

} // namespace LayoutColour
