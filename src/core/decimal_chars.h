// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Doubles to decimal text and back, free of any locale, exactly as std::to_chars and
// std::from_chars make and read them. A C++ library without their floating-point forms (the one
// the web build has) gets Qt's own locale-free conversions in their place, written to give the
// same texts; both are built everywhere, so that the desktop tests hold one against the other.
namespace DecimalChars {

// std::to_chars(x, std::chars_format::general, significant).
std::string General(double x, int significant);

// std::to_chars(x, std::chars_format::scientific, decimals).
std::string Scientific(double x, int decimals);

// std::from_chars(text, std::chars_format::general) over the whole text; nothing when it fails,
// stops short or is out of range.
std::optional<double> Read(std::string_view text);

// The stand-ins built on Qt.
namespace ByQt {
std::string General(double x, int significant);
std::string Scientific(double x, int decimals);
std::optional<double> Read(std::string_view text);
} // namespace ByQt

} // namespace DecimalChars
