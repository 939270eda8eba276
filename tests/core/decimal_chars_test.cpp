// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decimal_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// What the meal's arithmetic gives, residues of rounding, the ends of the range, exact halves
// and any double at all.
std::vector<double> Values()
{
    std::vector<double> values{
        0.0, -0.0, 1.0, -1.0, 249.0, 253.98, 9.588000000000001, 0.025, -102.5, 1061.6364, 0.0001,
        0.00001, 999.995, 4563.515, 0.1 + 0.2, 3.01980662698043e-14, -1.8e-15, 1e15, 1e16,
        123456789012345.6, 999999999999999.5, 1e-300, 1e300, 5e-324,
        // exact ties at the 15th digit, which go to the even digit
        419152199454.0625, 1000.000244140625, -0.5000000000000005,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::min()};
    // The fixed seed makes the engine give the same bits on each run, so a failure can be
    // reproduced.
    std::mt19937_64 random(20261220);
    std::uniform_real_distribution<double> meal(-5000.0, 5000.0);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(meal(random));
        // Rounded to hundredths, such as 12.34, beside the full-length fractions of the line
        // above.
        values.push_back(std::round(meal(random) * 100.0) / 100.0);
        // Random bits read as a double reach any sign and exponent, tiny and huge values included.
        // Those whose exponent bits are all ones are infinities or NaN and are dropped below.
        double any = std::bit_cast<double>(random());
        if (std::isfinite(any))
            values.push_back(any);
    }
    return values;
}

TEST(DecimalChars, QtWritesWhatTheStandardLibraryWrites)
{
    for (const double x : Values()) {
        // ASSERT ends the test at the first difference; otherwise one slip could report tens of
        // thousands of values.
        ASSERT_EQ(DecimalChars::ByQt::General(x, 15), DecimalChars::General(x, 15)) << x;
        ASSERT_EQ(DecimalChars::ByQt::Scientific(x, 14), DecimalChars::Scientific(x, 14)) << x;
    }
}

TEST(DecimalChars, QtReadsWhatTheStandardLibraryReads)
{
    std::vector<std::string> texts{
        "0",       "-0",  "249", "253.98", "-102.5", "1e-05", "1E-05", "3.01980662698043E-14",
        "4340.43", ".5",  "5.",  "1e400",  "1e-400", "",      "+5",    " 5",
        "5 ",      "5,5", "1e",  "abc",    "0x10",   "--5",   "1.2.3", "inf",
        "nan"};
    // Adds the writer's own output to the hand-picked texts, so reading is also tried on each form
    // that General gives these values.
    for (const double x : Values())
        texts.push_back(DecimalChars::General(x, 15));
    for (const std::string& text : texts) {
        // The expected result is whatever Read gives, so the list need not say which texts are
        // valid; refusing a text must match too.
        const std::optional<double> expected = DecimalChars::Read(text);
        const std::optional<double> read = DecimalChars::ByQt::Read(text);
        // Must hold before the values are compared, since *read below needs a value.
        ASSERT_EQ(read.has_value(), expected.has_value()) << '"' << text << '"';
        if (expected && !std::isnan(*expected)) {
            // Bits are compared because == would take -0.0 for 0.0. NaN is left out above, as it
            // has many bit patterns.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(*expected))
                << text;
        }
    }
}

} // namespace
