// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal_chars.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace DecimalChars {

namespace ByQt {

namespace {

// The first significant digits of |x| and the decimal exponent of the first one.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// |x| to count significant digits, rounded as std::to_chars rounds: from the exact binary value,
// a half to even. Qt rounds a half away from zero, so it is asked for 120 digits, the most it
// gives, which hold every tie a double can make, and the rounding is done here.
Digits Rounded(double x, int count)
{
    Digits result;
    const QByteArray text = QByteArray::number(std::fabs(x), 'e', 119); // d.ddd...e+XX
    const qsizetype e = text.indexOf('e');
    std::string all(1, text[0]);
    all.append(text.constData() + 2, static_cast<std::size_t>(e - 2));
    result.exponent = text.mid(e + 1).toInt();
    all.resize(std::max(all.size(), static_cast<std::size_t>(count) + 1), '0');

    result.digits = all.substr(0, static_cast<std::size_t>(count));
    const std::string_view rest = std::string_view(all).substr(static_cast<std::size_t>(count));
    const bool half = rest.front() == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
    const bool odd = (result.digits.back() - '0') % 2 == 1;
    if (rest.front() > '5' || (rest.front() == '5' && (!half || odd))) {
        int i = count - 1;
        for (; i >= 0 && result.digits[static_cast<std::size_t>(i)] == '9'; --i)
            result.digits[static_cast<std::size_t>(i)] = '0';
        if (i >= 0) {
            ++result.digits[static_cast<std::size_t>(i)];
        } else {
            result.digits.insert(result.digits.begin(), '1');
            result.digits.pop_back();
            ++result.exponent;
        }
    }
    if (x == 0.0)
        result.exponent = 0;
    return result;
}

// "e+05", "e-310": a sign and at least two digits, as printf writes an exponent.
std::string ExponentText(int exponent)
{
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2)
        digits.insert(digits.begin(), '0');
    return (exponent < 0 ? "e-" : "e+") + digits;
}

std::string Sign(double x)
{
    return std::signbit(x) ? "-" : "";
}

std::string TrimmedZeros(std::string fraction)
{
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return fraction;
}

} // namespace

std::string General(double x, int significant)
{
    const int count = std::max(significant, 1);
    const Digits rounded = Rounded(x, count);
    const int exponent = rounded.exponent;
    if (exponent < -4 || exponent >= count) {
        const std::string fraction = TrimmedZeros(rounded.digits.substr(1));
        return Sign(x) + rounded.digits.front() + (fraction.empty() ? "" : "." + fraction) +
               ExponentText(exponent);
    }
    std::string whole;
    std::string fraction;
    if (exponent >= 0) {
        whole = rounded.digits.substr(0, static_cast<std::size_t>(exponent) + 1);
        fraction = rounded.digits.substr(static_cast<std::size_t>(exponent) + 1);
    } else {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + rounded.digits;
    }
    fraction = TrimmedZeros(fraction);
    return Sign(x) + whole + (fraction.empty() ? "" : "." + fraction);
}

std::string Scientific(double x, int decimals)
{
    const Digits rounded = Rounded(x, decimals + 1);
    return Sign(x) + rounded.digits.front() + (decimals > 0 ? "." + rounded.digits.substr(1) : "") +
           ExponentText(rounded.exponent);
}

std::optional<double> Read(std::string_view text)
{
    // std::from_chars takes no sign but a minus, and no space; Qt would take both.
    if (text.empty() || text.front() == '+' || text.front() == ' ')
        return std::nullopt;
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    if (bytes.trimmed().size() != bytes.size())
        return std::nullopt;
    bool ok = false;
    const double value = bytes.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace ByQt

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::string General(double x, int significant)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                      std::chars_format::general, significant);
    return {buffer.data(), result.ptr};
}

std::string Scientific(double x, int decimals)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                      std::chars_format::scientific, decimals);
    return {buffer.data(), result.ptr};
}

std::optional<double> Read(std::string_view text)
{
    double value = 0.0;
    const char* const end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

#else

std::string General(double x, int significant)
{
    return ByQt::General(x, significant);
}

std::string Scientific(double x, int decimals)
{
    return ByQt::Scientific(x, decimals);
}

std::optional<double> Read(std::string_view text)
{
    return ByQt::Read(text);
}

#endif

} // namespace DecimalChars
