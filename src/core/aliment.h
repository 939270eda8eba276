// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

// One food of the menu. Values are per 100 g, or per 100 ml when Liquide is set; Portion is then
// in centilitres instead of grams.
struct Aliment {
    QString Nom;
    std::int16_t Portion = 0;
    std::int16_t Liquide = 0; // 0 false, -1 true
    std::int16_t KCal = 0;
    float Prot = 0.0F;
    float Lip = 0.0F;
    float Glu = 0.0F;
};

// A single-precision nutrient value at the decimal value it was written with: 12.1 becomes the
// double nearest to 12.1, not the float nearest to 12.1 widened.
double DecimalValue(float value);
