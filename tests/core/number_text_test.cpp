// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/number_text.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

// Checks how numbers are written as text and read back. One table of values serves two tests, the
// first for the general and kilojoule forms, the second for the way back through TextNumber. The
// others cover half-way rounding, the signed form, texts with the wrong separator, the C library's
// locale and the separator of a QLocale. Apart from the signed form, the separator is passed in on
// each call, so no result may depend on global settings.
struct TextCase {
    double value;
    QChar separator;
    const char* number;    // NumberText
    const char* kiloJoule; // KiloJouleText
};

const QChar Point('.');
const QChar Comma(',');

// The general form keeps at most 15 significant digits: 9.588000000000001 has 16 and becomes
// 9.588, and 1e15 would need 16 digits, so it takes an exponent. The kilojoule form has two
// decimals whatever the size.
const TextCase TextCases[] = {
    {0.0, Point, "0", "0.00"},
    {-0.0, Point, "0", "0.00"},
    {249.0, Point, "249", "249.00"},
    {253.98, Point, "253.98", "253.98"},
    {253.98, Comma, "253,98", "253,98"},
    {9.588000000000001, Point, "9.588", "9.59"},
    {0.025, Comma, "0,025", "0,03"},
    {-102.5, Point, "-102.5", "-102.50"},
    {-102.5, Comma, "-102,5", "-102,50"},
    {1061.6364, Point, "1061.6364", "1061.64"},
    {0.004, Point, "0.004", "0.00"},
    {-0.004, Point, "-0.004", "0.00"}, // no "-0.00"
    {0.005, Point, "0.005", "0.01"},
    {999.995, Point, "999.995", "1000.00"},
    {0.0001, Point, "0.0001", "0.00"},
    // Residues of floating-point rounding, written in the exponent form.
    {3.01980662698043e-14, Point, "3.01980662698043E-14", "0.00"},
    {-1.8e-15, Comma, "-1,8E-15", "0,00"},
    {1e15, Point, "1E+15", "1000000000000000.00"},
    {2.50000000000003, Point, "2.50000000000003", "2.50"},
    {123456789012.345678, Point, "123456789012.346", "123456789012.35"},
};

TEST(NumberText, WritesTheGeneralAndKiloJouleForms)
{
    for (const TextCase& c : TextCases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(NumberText(c.value, c.separator), QString::fromLatin1(c.number));
        EXPECT_EQ(KiloJouleText(c.value, c.separator), QString::fromLatin1(c.kiloJoule));
    }
}

TEST(NumberText, ReadsBackWhatItWrote)
{
    for (const TextCase& c : TextCases) {
        SCOPED_TRACE(c.number);
        const double shown = TextNumber(NumberText(c.value, c.separator), c.separator);
        // Texts are compared, not doubles, since writing may drop digits: 9.588000000000001 reads
        // back as 9.588, which must give the same text again.
        EXPECT_EQ(NumberText(shown, c.separator), QString::fromLatin1(c.number));
        const QString kj = KiloJouleText(c.value, c.separator);
        EXPECT_EQ(KiloJouleText(TextNumber(kj, c.separator), c.separator), kj);
    }
}

TEST(NumberText, RoundsDecimalHalfWaysAwayFromZero)
{
    // 1091.75 kcal is 4563.515 kJ, held in binary just below the half-way point.
    const double kj = 1091.75 * 4.18;
    // Makes sure that the product really falls below the half; otherwise the next check would not
    // show that the decimal value decides.
    ASSERT_LT(kj, 4563.515);
    EXPECT_EQ(KiloJouleText(kj, Point), QStringLiteral("4563.52"));
    // Away from zero means downward for a negative number.
    EXPECT_EQ(KiloJouleText(-kj, Comma), QStringLiteral("-4563,52"));
    // 0.125 is exact in binary, a true tie; rounding to the even digit would give 0.12.
    EXPECT_EQ(KiloJouleText(0.125, Point), QStringLiteral("0.13"));
    EXPECT_EQ(KiloJouleText(2.675, Point), QStringLiteral("2.68")); // binary 2.67499999...
}

TEST(NumberText, SignedFormKeepsAPointAndASignPlace)
{
    // Takes no separator and writes a point; a space fills the sign's place unless the number is
    // negative.
    EXPECT_EQ(SignedNumberText(253.98), QStringLiteral(" 253.98"));
    EXPECT_EQ(SignedNumberText(141.0), QStringLiteral(" 141"));
    EXPECT_EQ(SignedNumberText(0.0), QStringLiteral(" 0"));
    EXPECT_EQ(SignedNumberText(-0.0), QStringLiteral(" 0"));
    EXPECT_EQ(SignedNumberText(-2.5), QStringLiteral("-2.5"));
}

TEST(NumberText, ReadsOnlyItsOwnSeparator)
{
    EXPECT_DOUBLE_EQ(TextNumber(QStringLiteral("1061,64"), Comma), 1061.64);
    EXPECT_DOUBLE_EQ(TextNumber(QStringLiteral("-3,5E-14"), Comma), -3.5e-14);
    // A foreign separator voids the whole text: the result is 0, not the 1061 before it. Empty
    // text and words give 0 too, so a caller cannot tell them from a real zero.
    EXPECT_EQ(TextNumber(QStringLiteral("1061.64"), Comma), 0.0);
    EXPECT_EQ(TextNumber(QStringLiteral("1061,64"), Point), 0.0);
    EXPECT_EQ(TextNumber(QString(), Point), 0.0);
    EXPECT_EQ(TextNumber(QStringLiteral("abc"), Point), 0.0);
    // The separator may be a character outside Latin-1, here the Arabic decimal separator.
    EXPECT_DOUBLE_EQ(TextNumber(QStringLiteral("12\u066B5"), QChar(0x066B)), 12.5);
}

TEST(NumberText, IgnoresTheCLibraryLocale)
{
    // Qt sets the C library's locale from the environment at start-up; a comma locale must not
    // leak into the texts.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns null and changes nothing when a locale is not installed, so the second
    // name is tried only if the first fails. With neither, the test is skipped, as it would prove
    // nothing under a point locale.
    if (std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no comma locale installed in the C library";
    EXPECT_EQ(NumberText(253.98, Point), QStringLiteral("253.98"));
    EXPECT_EQ(KiloJouleText(1061.6364, Point), QStringLiteral("1061.64"));
    EXPECT_DOUBLE_EQ(TextNumber(QStringLiteral("253.98"), Point), 253.98);
    // The locale belongs to the whole process and would reach later tests. The checks above are
    // EXPECTs, so a failed one still gets here, and the old name was copied because a later
    // setlocale call may overwrite the returned text.
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(NumberText, TakesTheSeparatorOfTheLocale)
{
    EXPECT_EQ(DecimalSeparator(QLocale(QLocale::French, QLocale::France)), Comma);
    EXPECT_EQ(DecimalSeparator(QLocale(QLocale::German, QLocale::Germany)), Comma);
    EXPECT_EQ(DecimalSeparator(QLocale::c()), Point);
    EXPECT_EQ(DecimalSeparator(QLocale(QLocale::English, QLocale::UnitedStates)), Point);
}

} // namespace
