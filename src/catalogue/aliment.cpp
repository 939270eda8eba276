// SPDX-License-Identifier: GPL-3.0-or-later
#include "aliment.h"

#include <array>
#include <charconv>

double DecimalValue(float value)
{
    // 7 significant digits are enough to give back the decimal a float was written from.
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::general, 7);
    double result = 0.0;
    std::from_chars(buffer.data(), end, result);
    return result;
}
