// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/aliments.h"
#include "core/meal_link.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <random>

// Found by argument lookup, so beside FoodPress; each test file keeps its own.
static bool operator==(const FoodPress& a, const FoodPress& b)
{
    return a.food == b.food && a.subtract == b.subtract;
}

// GoogleTest calls this to print a press in a failure. The sign is written apart from the number,
// so a subtracted food 0 reads -0.
static void PrintTo(const FoodPress& press, std::ostream* out)
{
    *out << (press.subtract ? "-" : "+") << press.food;
}

namespace {

class MealLinkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Aliments::Fill(); }
};

struct GoodCase {
    const char* fragment;
    FoodPresses presses;
};

// The fragments were worked out by hand from the bytes, so that a change of alphabet, of bit or
// of padding shows here and not only as links that stop opening in the pupils' browsers.
TEST_F(MealLinkTest, WritesAndReadsEachFragment)
{
    // Each press is one byte, the food in the low seven bits and the subtraction in the top one,
    // written in base64 with - for + and no padding. {1, false}, {0, true} are the bytes 01 80,
    // whose bits 000000 011000 000000 give AYA; food 44 subtracted is AC, hence rA.
    const std::vector<GoodCase> cases{
        {"repas=1.", {}},
        {"repas=1.AA", {{0, false}}},
        {"repas=1.AYA", {{1, false}, {0, true}}},
        {"repas=1.rA", {{44, true}}},
        {"repas=1.LCws", {{44, false}, {44, false}, {44, false}}},
        {"repas=1.n4-A", {{31, true}, {15, true}, {0, true}}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.fragment);
        const QString fragment = QString::fromLatin1(c.fragment);
        EXPECT_EQ(MealLink::Fragment(c.presses), fragment);
        // An empty meal is a real result, an optional holding no presses, and not the nullopt of a
        // refused link.
        EXPECT_EQ(MealLink::Presses(fragment), std::optional(c.presses));
        EXPECT_EQ(MealLink::Presses(QLatin1Char('#') + fragment), std::optional(c.presses));
    }
}

TEST_F(MealLinkTest, RefusesWhatIsNotAMealOfThisVersion)
{
    // Two letters carry 12 bits for an 8-bit press, and the four left over must be zero: AB ends
    // in 0001 and is refused, though AA opens. LQ is the byte 2D, well formed, but its food 45 is
    // one past the last index.
    const std::vector<QString> bad{
        QString(),
        QStringLiteral("#"),
        QStringLiteral("repas="),
        QStringLiteral("repas=1"),
        QStringLiteral("repas=1AA"),     // no mark's end
        QStringLiteral("repas=2.AA"),    // a later version
        QStringLiteral("Repas=1.AA"),    // another page's name
        QStringLiteral("section-2"),     // another page's anchor
        QStringLiteral("##repas=1.AA"),  // a hash too many
        QStringLiteral(" repas=1.AA"),   // spaces
        QStringLiteral("repas=1.AA "),   //
        QStringLiteral("repas=1.A"),     // no whole byte
        QStringLiteral("repas=1.AAAAA"), // nor here
        QStringLiteral("repas=1.AB"),    // bits left over past the last byte
        QStringLiteral("repas=1.AA=="),  // padding
        QStringLiteral("repas=1.A+"),    // plain base64's alphabet
        QStringLiteral("repas=1.A/"),    //
        QStringLiteral("repas=1.A%41"),  // percent-encoded
        QStringLiteral("repas=1.\u00c0A"),
        QStringLiteral("repas=1.AA&x=1"),
        QStringLiteral("repas=1.LQ"), // food 45, past the catalogue
        QStringLiteral("repas=1.fw"), // 127
        QStringLiteral("repas=1.QA"), // 64
    };
    for (const QString& fragment : bad) {
        SCOPED_TRACE(fragment.toStdString());
        EXPECT_EQ(MealLink::Presses(fragment), std::nullopt);
    }
}

TEST_F(MealLinkTest, KeepsAsLongAMealAsAFileAndNoLonger)
{
    // The press added below is as valid as the others, so only the length can get the second meal
    // refused.
    const FoodPresses longest(100'000, FoodPress{.food = 3, .subtract = false});
    EXPECT_EQ(MealLink::Presses(MealLink::Fragment(longest)), std::optional(longest));
    FoodPresses tooLong = longest;
    tooLong.push_back({.food = 3, .subtract = false});
    EXPECT_EQ(MealLink::Presses(MealLink::Fragment(tooLong)), std::nullopt);
}

TEST_F(MealLinkTest, RandomMealsComeBackAsTheyWent)
{
    // A fixed seed, so that a failing meal comes back on the next run with the same standard
    // library.
    std::mt19937 random(37);
    std::uniform_int_distribution<int> food(0, Aliments::FoodCount - 1);
    // The range takes in the empty meal and byte counts that leave 0, 1 or 2 bytes over in
    // base64's groups of three.
    std::uniform_int_distribution<int> length(0, 40);
    std::bernoulli_distribution subtract(0.3);
    for (int round = 0; round < 500; ++round) {
        FoodPresses presses(static_cast<std::size_t>(length(random)));
        for (FoodPress& press : presses)
            press = {.food = food(random), .subtract = subtract(random)};
        const QString address =
            MealLink::Address(QStringLiteral("https://ecole.example/tavelo/?classe=5B"), presses);
        SCOPED_TRACE(address.toStdString());
        // The page's address has no # of its own, so the first one found starts the link's
        // fragment. The slice below keeps it, as Presses takes one leading #.
        const qsizetype hash = address.indexOf(QLatin1Char('#'));
        ASSERT_EQ(address.first(hash), QStringLiteral("https://ecole.example/tavelo/?classe=5B"));
        EXPECT_EQ(MealLink::Presses(address.sliced(hash)), std::optional(presses));
    }
}

TEST_F(MealLinkTest, TheLinkReplacesThePagesOwnFragment)
{
    const FoodPresses meal{{2, false}};
    // The old fragment goes, rather than a second # being added. Food 2 is the byte 02, bits
    // 000000 100000, hence Ag.
    EXPECT_EQ(MealLink::Address(QStringLiteral("file:///srv/tavelo/index.html#repas=1.AYA"), meal),
              QStringLiteral("file:///srv/tavelo/index.html#repas=1.Ag"));
    EXPECT_EQ(MealLink::Address(QStringLiteral("http://localhost:8000/"), meal),
              QStringLiteral("http://localhost:8000/#repas=1.Ag"));
}

TEST_F(MealLinkTest, TheMenuListsLinesAreItsPresses)
{
    const QString list = QStringLiteral("Cheeseburger\nMOINS: hamburger\nDouble étage\n");
    const FoodPresses expected{{1, false}, {0, true}, {3, false}};
    // The comma only shapes the rows' figures; a press needs just the food and whether it is
    // subtracted.
    const FoodPresses presses = MealLink::PressesOf(MealRows(list, QLatin1Char(',')));
    EXPECT_EQ(presses, expected);
}

} // namespace
