// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

// The equivalents of one pair of energy totals, as the window shows them: hours and minutes of
// sleep, walking, cycling and team sport, then floors of stairs. Every figure comes from the kJ
// text; the kcal text beside it is only copied.
struct EquivalentCase {
    const char* kcal; // both as the menu window writes them in a point locale
    const char* kj;
    std::array<const char*, 9> values;
};

inline constexpr EquivalentCase EquivalentCases[] = {
    {"0", "0", {"0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    {"0", "0.00", {"0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    {"1000", "4180.00", {"20", "54", "8", "42", "1", "23", "1", "23", "278"}},
    {"123.5", "516.23", {"2", "34", "1", "4", "0", "10", "0", "10", "34"}},
    {"47.844", "199.99", {"0", "59", "0", "24", "0", "3", "0", "3", "13"}},
    {"47.847", "200.00", {"1", "0", "0", "25", "0", "4", "0", "4", "13"}},
    {"3.58", "14.99", {"0", "4", "0", "1", "0", "0", "0", "0", "0"}},
    {"3.589", "15.00", {"0", "4", "0", "1", "0", "0", "0", "0", "1"}},
    {"2.5", "10.45", {"0", "3", "0", "1", "0", "0", "0", "0", "0"}},
    {"2391.86", "9997.97", {"49", "59", "20", "49", "3", "19", "3", "19", "666"}},
    {"29535.1", "123456.78", {"617", "17", "257", "12", "41", "9", "41", "9", "8230"}},
    {"2392344.5",
     "9999999.99",
     {"49999", "59", "20833", "19", "3333", "19", "3333", "19", "666666"}},
    // Negative totals, after removing foods never added.
    {"-23.923", "-100.00", {"0", "-30", "0", "-13", "0", "-2", "0", "-2", "-7"}},
    {"-251.48", "-1051.19", {"-5", "-16", "-2", "-12", "0", "-22", "0", "-22", "-71"}},
};

// The row of the table for that kJ text; one missing from the table is a slip in the test.
inline const EquivalentCase& EquivalentCaseFor(const char* kj)
{
    for (const EquivalentCase& c : EquivalentCases) {
        if (std::strcmp(c.kj, kj) == 0)
            return c;
    }
    ADD_FAILURE() << kj << " kJ is not in EquivalentCases";
    return EquivalentCases[0];
}

inline std::vector<QString> EquivalentTexts(const EquivalentCase& c)
{
    std::vector<QString> texts;
    for (const char* value : c.values)
        texts.push_back(QString::fromLatin1(value));
    return texts;
}

inline std::vector<QString> EquivalentTexts(const char* kj)
{
    return EquivalentTexts(EquivalentCaseFor(kj));
}
