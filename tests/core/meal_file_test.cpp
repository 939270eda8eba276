// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/aliments.h"
#include "core/meal_file.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// Holds the meal file reader to its size limits and checks that a menu list survives being written
// and read back. The catalogue is filled before each test, since the presses read back are indices
// into it. The limits test hands files built in memory to ReadMealFile; the round trip goes from
// list text through MealRows and MealFileBytes to ReadMealFile, then looks the foods up by name.
class MealFileBounds : public ::testing::Test {
protected:
    void SetUp() override { Aliments::Fill(); }
};

// The limits themselves are a meal: a file at them opens, one line or one byte more does not.
TEST_F(MealFileBounds, AFileAtTheLimitsOpensAndOneMoreIsRefused)
{
    const QByteArray heading = "Tavelo repas 1\n";
    // The heading counts as the first line, so the loop adds count - 1 foods: 100,000 lines give
    // 99,999 presses.
    const auto lines = [&](int count) {
        QByteArray bytes = heading;
        for (int i = 1; i < count; ++i)
            bytes += "Lait\n";
        return bytes;
    };
    // Exactly 1 MiB: whole lines of a long name, then blank lines to the last byte.
    const QByteArray line = "Bouchées poulet (x20)\n";
    // At 23 bytes a line after a 15-byte heading, 45,589 lines fit in 1 MiB and 14 bytes are left
    // for blank lines, which add no press. That is well under the line limit, so only the size is
    // tested.
    const qsizetype longLines = (MealFileMaxBytes - heading.size()) / line.size();
    QByteArray mebibyte = heading + line.repeated(longLines);
    mebibyte += QByteArray(MealFileMaxBytes - mebibyte.size(), '\n');
    struct Case {
        const char* what;
        QByteArray bytes;
        qsizetype presses; // -1: refused
    };
    const std::vector<Case> cases = {
        {"100,000 lines", lines(MealFileMaxLines), MealFileMaxLines - 1},
        {"100,000 lines and a last one without its line feed", lines(MealFileMaxLines) + "Lait",
         -1},
        {"100,001 lines", lines(MealFileMaxLines + 1), -1},
        {"1 MiB", mebibyte, longLines},
        {"one byte over 1 MiB", mebibyte + "\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MealFileReading reading = ReadMealFile(c.bytes);
        if (c.presses < 0) {
            EXPECT_TRUE(reading.problem.startsWith(QStringLiteral("le fichier est trop grand")))
                << reading.problem.toStdString();
            EXPECT_TRUE(reading.presses.empty());
        } else {
            EXPECT_EQ(reading.problem, QString());
            EXPECT_EQ(static_cast<qsizetype>(reading.presses.size()), c.presses);
        }
    }
}

TEST_F(MealFileBounds, AMenuListIsWrittenAsItsLinesAndReadBackAsItsPresses)
{
    const std::vector<MealRow> rows =
        MealRows(QStringLiteral("Double étage\nMOINS: Frite petite\n"), QLatin1Char(','));
    const QByteArray bytes = MealFileBytes(rows);
    EXPECT_EQ(bytes, QByteArray("Tavelo repas 1\nDouble \xc3\xa9tage\nMOINS: Frite petite\n"));
    const MealFileReading reading = ReadMealFile(bytes);
    ASSERT_EQ(reading.problem, QString());
    // Asserted, not just expected, because the indexing below would run past a shorter list.
    ASSERT_EQ(reading.presses.size(), 2U);
    EXPECT_EQ(Aliments::At(reading.presses[0].food).Nom, QStringLiteral("Double étage"));
    EXPECT_FALSE(reading.presses[0].subtract);
    EXPECT_EQ(Aliments::At(reading.presses[1].food).Nom, QStringLiteral("Frite petite"));
    EXPECT_TRUE(reading.presses[1].subtract);
}

} // namespace
