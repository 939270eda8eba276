// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// One row of a window's layout table: what the builder needs to make a control.

enum class FontChoice : std::uint8_t {
    Window,  // the window font: "MS Sans Serif" 8.25 pt
    Sans975, // "MS Sans Serif" 9.75 pt
    Sans975Bold,
    Sans12,    // "MS Sans Serif" 12 pt
    Fixedsys9, // "Fixedsys" 9 pt
};

enum class ControlKind : std::uint8_t { Button, Label, MenuList };

namespace ControlFlag {
inline constexpr unsigned Centred = 1U << 0U;
inline constexpr unsigned WordWrap = 1U << 1U;
inline constexpr unsigned AutoSize = 1U << 2U;
inline constexpr unsigned Hidden = 1U << 3U;
inline constexpr unsigned Border = 1U << 4U;
// No code asks for it: it keeps what the builder gave it for the whole run.
inline constexpr unsigned LeftToBuilder = 1U << 5U;
} // namespace ControlFlag

// Labels without a background of their own let the window show through.
inline constexpr std::uint32_t Transparent = 0xFFFFFFFFU;

struct ControlRow {
    const char* name;
    int index; // element of a control array, or -1
    ControlKind kind;
    int left;
    int top;
    int width;
    int height;
    std::uint32_t background; // &H00BBGGRR&, or Transparent
    const char* caption;      // UTF-8
    FontChoice font;
    const char* tooltip; // UTF-8, or nullptr
    unsigned flags;
};
