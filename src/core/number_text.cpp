// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"

#include "decimal_chars.h"

#include <cmath>
#include <string>
#include <string_view>

namespace {

// Turns numbers into decimal texts and back. The digits come from DecimalChars with a point, which
// WithSeparator exchanges as the last step; TextNumber puts the point back before it reads.
// NumberText takes the general form as it comes, while KiloJouleText rounds by hand on the digit
// characters that DecimalDigitsOf gives it. Both rest on the same 15 significant digits, so binary
// noise beyond them does not show.
constexpr int SignificantDigits = 15;

QString WithSeparator(std::string text, QChar separator)
{
    QString result = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    if (separator != QLatin1Char('.'))
        result.replace(QLatin1Char('.'), separator);
    return result;
}

// The 15 significant digits of |x| and the decimal exponent of the first one.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// Takes a finite value without its sign, since a minus would end up among the digits. 4563.515 is
// written 4.56351500000000e+03 and gives the digits 456351500000000 and the exponent 3.
DecimalDigits DecimalDigitsOf(double magnitude)
{
    const std::string text = DecimalChars::Scientific(magnitude, SignificantDigits - 1);
    DecimalDigits result;
    const std::size_t e = text.find('e');
    for (const char c : std::string_view(text).substr(0, e))
        if (c != '.')
            result.digits.push_back(c);
    // The exponent: a sign, then at least two digits.
    const bool negative = text[e + 1] == '-';
    for (const char c : std::string_view(text).substr(e + 2))
        result.exponent = result.exponent * 10 + (c - '0');
    if (negative)
        result.exponent = -result.exponent;
    return result;
}

} // namespace

QString NumberText(double x, QChar separator)
{
    if (x == 0.0) // also -0.0, which would otherwise show "-0"
        return QStringLiteral("0");
    if (!std::isfinite(x))
        return QString::number(x);
    std::string text = DecimalChars::General(x, SignificantDigits);
    const std::size_t e = text.find('e');
    if (e != std::string::npos)
        text[e] = 'E';
    return WithSeparator(std::move(text), separator);
}

QString SignedNumberText(double x)
{
    const QString text = NumberText(x, QLatin1Char('.'));
    // A negative zero gets the space too, because NumberText writes it as "0", without a sign.
    return std::signbit(x) && x != 0.0 ? text : QLatin1Char(' ') + text;
}

QString KiloJouleText(double x, QChar separator)
{
    if (!std::isfinite(x))
        return QString::number(x);
    if (x == 0.0)
        return WithSeparator("0.00", separator);

    const DecimalDigits decimal = DecimalDigitsOf(std::fabs(x));
    // Keep the digits down to the hundredths: the digit of weight 10^e comes first.
    const int kept = decimal.exponent + 3;
    std::string hundredths;
    // For 4563.515 the exponent 3 gives kept = 6 and the digits 456351, a count of hundredths.
    // Above 15 kept digits, zeros fill the places down to the hundredths.
    if (kept > 0) {
        hundredths = decimal.digits.substr(0, static_cast<std::size_t>(std::min(kept, 15)));
        hundredths.append(static_cast<std::size_t>(std::max(kept - 15, 0)), '0');
    }
    // The first dropped digit decides: 4563.515 drops a 5 and becomes 456352. With kept at 0 that
    // is the leading digit, so 0.007 rounds up to 0.01; a smaller exponent gives zero.
    const bool roundUp = kept >= 0 && kept < 15 && decimal.digits[kept] >= '5';
    if (roundUp) {
        // The carry runs left through the nines: 9.996 keeps 999, turns it into 000 and gets a 1
        // in front, which reads 10.00. An empty text, as for 0.007, gets its 1 the same way.
        int i = static_cast<int>(hundredths.size()) - 1;
        for (; i >= 0 && hundredths[i] == '9'; --i)
            hundredths[i] = '0';
        if (i < 0)
            hundredths.insert(hundredths.begin(), '1');
        else
            ++hundredths[i];
    }
    if (hundredths.size() < 3)
        hundredths.insert(0, 3 - hundredths.size(), '0');
    // Tested after rounding, so that -0.001 shows "0.00" without a minus.
    const bool zero = hundredths.find_first_not_of('0') == std::string::npos;
    hundredths.insert(hundredths.size() - 2, 1, '.');
    if (x < 0 && !zero)
        hundredths.insert(hundredths.begin(), '-');
    return WithSeparator(std::move(hundredths), separator);
}

double TextNumber(const QString& text, QChar separator)
{
    QString plain = text.trimmed();
    if (separator != QLatin1Char('.')) {
        if (plain.contains(QLatin1Char('.')))
            return 0.0; // a point is no part of a number written with another separator
        plain.replace(separator, QLatin1Char('.'));
    }
    const QByteArray latin = plain.toLatin1();
    return DecimalChars::Read(std::string_view(latin.constData(), latin.size())).value_or(0.0);
}

QChar DecimalSeparator(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}
