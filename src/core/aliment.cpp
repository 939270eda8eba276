// SPDX-License-Identifier: GPL-3.0-or-later
#include "aliment.h"

#include "decimal_chars.h"

double DecimalValue(float value)
{
    // 7 significant digits are enough to give back the decimal a float was written from. The
    // float widens to a double of the same value, so its digits are the float's own.
    return DecimalChars::Read(DecimalChars::General(value, 7)).value_or(0.0);
}
