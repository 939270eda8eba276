// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/equivalents.h"
#include "core/number_text.h"
#include "equivalent_cases.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Checks how an energy in kJ becomes minutes of activity and floors of stairs. The shared table of
// cases drives two tests: one goes step by step through TextNumber, MinuteCount, DurationText and
// FloorsText, the other gets the same texts from one call to EquivalentsFor. The other tests fix
// the arithmetic underneath: counts round down, below zero too, while their split into hours and
// minutes keeps one sign for both parts. The last one compares the double results with exact
// integer division.
struct Duration {
    const char* hours;
    const char* minutes;
};

// The order matters: entry a is checked against values 2a and 2a + 1 of an EquivalentCase, so it
// must follow that array's pairs.
const struct {
    const char* name;
    Activity rate;
} Rates[] = {{"sleep", Activities::Sleep},
             {"walking", Activities::Walking},
             {"cycling", Activities::Cycling},
             {"team sport", Activities::TeamSport}};

void ExpectDuration(const DurationTexts& texts, const Duration& expected)
{
    EXPECT_EQ(texts.hours, QString::fromLatin1(expected.hours));
    EXPECT_EQ(texts.minutes, QString::fromLatin1(expected.minutes));
}

TEST(Equivalents, TurnTheKiloJouleTextIntoActivities)
{
    for (const QChar separator : {QChar('.'), QChar(',')}) {
        for (const EquivalentCase& c : EquivalentCases) {
            QString text = QString::fromLatin1(c.kj);
            text.replace(QLatin1Char('.'), separator);
            SCOPED_TRACE(text.toStdString());
            // Read with the separator just put in; with the other one the text would read as 0.
            const double energy = TextNumber(text, separator);
            for (std::size_t a = 0; a < std::size(Rates); ++a) {
                SCOPED_TRACE(Rates[a].name);
                // For walking, a is 1, so its hours are values[2] and its minutes values[3].
                ExpectDuration(DurationText(MinuteCount(energy, Rates[a].rate), separator),
                               {c.values[2 * a], c.values[2 * a + 1]});
            }
            // The floors come after the four pairs, at index 8: 516.23 kJ at 15 kJ a floor is
            // 34.4, shown as 34.
            EXPECT_EQ(FloorsText(energy, separator), QString::fromLatin1(c.values[8]));
        }
    }
}

// Every total of the shared table, in the comma locale as well as with a point.
TEST(Equivalents, AsTheEquivalentsWindowShowsThem)
{
    for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        for (const EquivalentCase& c : EquivalentCases) {
            SCOPED_TRACE(testing::Message() << c.kj << " " << QString(separator).toStdString());
            // The table is written with points; this gives the same text in the separator under
            // test.
            const auto localised = [&](const char* text) {
                return QString::fromLatin1(text).replace(QLatin1Char('.'), separator);
            };
            const EquivalentFields e =
                EquivalentsFor(localised(c.kcal), localised(c.kj), separator);
            EXPECT_EQ(e.kcal, localised(c.kcal));
            EXPECT_EQ(e.kj, localised(c.kj));
            // Laid out in the order of EquivalentCase::values, so that one comparison covers all
            // nine fields.
            const std::vector<QString> shown{
                e.sleep.hours,     e.sleep.minutes,     e.walking.hours,
                e.walking.minutes, e.cycling.hours,     e.cycling.minutes,
                e.teamSport.hours, e.teamSport.minutes, e.floors};
            EXPECT_EQ(shown, EquivalentTexts(c));
        }
    }
}

TEST(Equivalents, CountsAreCutDownNotRounded)
{
    // 154.869 minutes of sleep are 154; -30.0 stays -30 and -6.67 floors become -7.
    EXPECT_EQ(MinuteCount(516.23, Activities::Sleep), 154.0);
    EXPECT_EQ(MinuteCount(-100.0, Activities::Sleep), -30.0);
    EXPECT_EQ(MinuteCount(-100.0, Activities::Walking), -13.0); // -12.5
    EXPECT_EQ(FloorCount(-100.0), -7.0);
    // One hundredth short of a floor's 15 kJ still counts as none.
    EXPECT_EQ(FloorCount(14.99), 0.0);
    EXPECT_EQ(FloorCount(15.0), 1.0);
}

// The count is a double, so that cases beyond 32 bits, such as 3e11, fit.
struct SplitCase {
    double count;
    Duration texts;
};

// Each count is hours * 60 + minutes with both parts on the same side of zero: 1254 is 20 * 60 +
// 54, and -126 is -2 * 60 - 6, not -3 hours and 54 minutes. When the hours are zero, the minutes
// alone carry the sign, as in -30.
const SplitCase SplitCases[] = {
    {0.0, {"0", "0"}},
    {1.0, {"0", "1"}},
    {59.0, {"0", "59"}},
    {60.0, {"1", "0"}},
    {61.0, {"1", "1"}},
    {1254.0, {"20", "54"}},
    {2147483647.0, {"35791394", "7"}}, // the largest 32-bit count
    {3e11, {"5000000000", "0"}},       // beyond it the hours still show in full
    {-1.0, {"0", "-1"}},
    {-30.0, {"0", "-30"}},
    {-53.0, {"0", "-53"}},
    {-59.0, {"0", "-59"}},
    {-60.0, {"-1", "0"}},
    {-126.0, {"-2", "-6"}},
    {-2147483648.0, {"-35791394", "-8"}},
};

TEST(Equivalents, SplitsACountIntoHoursAndMinutes)
{
    for (const QChar separator : {QChar('.'), QChar(',')}) {
        for (const SplitCase& c : SplitCases) {
            SCOPED_TRACE(c.count);
            ExpectDuration(DurationText(c.count, separator), c.texts);
        }
    }
}

TEST(Equivalents, SplitGivesTheCountBackWithOneSign)
{
    for (std::int32_t m = -100000; m <= 100000; ++m) {
        const HoursMinutes split = SplitMinutes(m);
        // The parts must add up to the count again, so no minute is lost or counted twice.
        ASSERT_EQ(split.hours * 60.0 + split.minutes, static_cast<double>(m)) << m;
        ASSERT_LT(split.minutes < 0 ? -split.minutes : split.minutes, 60) << m;
        // With the next line, rules out parts of opposite sign, which could still add up to m.
        ASSERT_FALSE(split.hours < 0.0 && split.minutes > 0) << m;
        ASSERT_FALSE(split.hours > 0.0 && split.minutes < 0) << m;
        if (m >= 0) {
            ASSERT_EQ(split.minutes, m % 60) << m;
        } else {
            ASSERT_EQ(split.minutes, -(-m % 60)) << m;
            // -0.0 equals 0.0, so only signbit can tell them apart.
            ASSERT_FALSE(std::signbit(split.hours) && split.hours == 0.0) << m; // no "-0"
        }
    }
}

// Floor of a / b for b > 0, on integers.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // Integer division drops the fraction toward zero, which is already the floor for a >= 0. A
    // negative a is turned positive, divided rounding up, and negated again: -1000 / 80 gives
    // (1000 + 79) / 80 = 13, so -13, where plain division would give -12.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The menu window writes kJ totals with two decimals: every count taken in double precision
// must match the exact count of the decimal value, and cycling must keep pace with team sport.
TEST(Equivalents, DoubleCountsMatchExactDecimalArithmetic)
{
    // m = floor((hundredths / 100 * first) / second) = floor(hundredths * first / (100 * second))
    struct Exact {
        Activity activity;
        std::int64_t first;
        std::int64_t second;
    };
    // first / second is the number of minutes per kJ, such as 60 minutes for 200 kJ of sleep.
    // Cycling and team sport are the same ratio, 1 / 50, in different terms.
    const std::array<Exact, 4> exact{{
        {Activities::Sleep, 60, 200},
        {Activities::Walking, 10, 80},
        {Activities::Cycling, 10, 500},
        {Activities::TeamSport, 60, 3000},
    }};
    // Covers each hundredth from -20000.00 to 20000.00 kJ, so totals that land exactly on a whole
    // count, where a tiny error would change the floor, are all met.
    for (std::int64_t hundredths = -2000000; hundredths <= 2000000; ++hundredths) {
        // The quotient of two exact doubles is the double nearest the decimal, as a text of
        // the total reads back.
        const double energy = static_cast<double>(hundredths) / 100.0;
        for (const Exact& e : exact) {
            ASSERT_EQ(MinuteCount(energy, e.activity),
                      static_cast<double>(FloorDiv(hundredths * e.first, 100 * e.second)))
                << hundredths << " hundredths of a kJ, " << e.second << " kJ";
        }
        // 1500 hundredths are the 15 kJ of one floor.
        ASSERT_EQ(FloorCount(energy), static_cast<double>(FloorDiv(hundredths, 1500)))
            << hundredths;
        // The ratios are equal, but rounding in double could still part them near a whole minute.
        ASSERT_EQ(MinuteCount(energy, Activities::Cycling),
                  MinuteCount(energy, Activities::TeamSport))
            << hundredths;
    }
}

} // namespace
