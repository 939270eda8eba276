// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

// Texts of numbers as the windows show them. Every function takes the decimal separator
// explicitly: the C library's locale follows the environment once Qt has started, so printf and
// strtod cannot be trusted to write or read a point.

// Up to 15 significant digits, rounded; no grouping, no trailing zeros, no trailing separator.
// Magnitudes outside [1e-4, 1e15) use an exponent form such as "3.01980662698043E-14".
QString NumberText(double x, QChar separator);

// NumberText with a space in the sign position of values that are not negative, and always a
// point as separator.
QString SignedNumberText(double x);

// Pattern "####0.00": exactly two decimals, at least one digit before the separator. The value is
// first taken at its 15-digit decimal form, then rounded half away from zero, so that a decimal
// half-way value such as 4563.515 (held in binary as 4563.51499999...) shows "4563.52".
QString KiloJouleText(double x, QChar separator);

// Reads back what NumberText or KiloJouleText wrote. A text that is not such a number reads as 0.
double TextNumber(const QString& text, QChar separator);

// The decimal separator of a locale, as one character.
QChar DecimalSeparator(const QLocale& locale);
