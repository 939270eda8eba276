// SPDX-License-Identifier: GPL-3.0-or-later
// A random soak of the menu and equivalents windows against an exact model of the meal, and the
// decimal separator of the totals, the panel and the equivalents in four locales.
//
// The soak reads TAVELO_SOAK_EVENTS (20000 when unset) and TAVELO_SOAK_SEED (a fresh one, which
// it prints, when unset). The long soak, a million events in the sanitizer build:
//
//   cmake -S . -B build-asan -DTAVELO_SANITIZE=ON && cmake --build build-asan --target soak_long

#include "core/aliments.h"
#include "core/equivalent_cases.h"
#include "core/number_text.h"
#include "meal_model.h"
#include "qstring_printer.h"
#include "soak_session.h"
#include "windows/form2.h"

#include <QLabel>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// An expected separator named by the environment wins over the locale, so the model can disagree
// with what Qt reports to the windows. Only its first character counts, and a locale with an empty
// decimal point falls back to '.'.
QChar ModelSeparator()
{
    const QByteArray expected = qgetenv("TAVELO_EXPECT_SEPARATOR");
    if (!expected.isEmpty())
        return QChar::fromLatin1(expected.front());
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

// The mixing step of the SplitMix64 generator: unsigned arithmetic wraps, and each step can be
// undone, so distinct inputs give distinct outputs. The soak mixes the run number before combining
// it with the seed; with a plain XOR, seed 1 run 0 and seed 0 run 1 would draw the same events.
std::uint64_t SplitMix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27U)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31U);
}

// One line per difference, and an empty string when there are none, which is what the locale test
// compares against.
std::string Report(const std::vector<Difference>& differences)
{
    std::string text;
    for (const Difference& d : differences)
        text += "  " + d.what.toStdString() + ": the window shows \"" + d.shown.toStdString() +
                "\", the model expects \"" + d.expected.toStdString() + "\"\n";
    return text;
}

// ---------------------------------------------------------------------------------------------
// The model itself, against figures worked out by hand from the catalogue.

struct PortionCase {
    int food;
    // Fixed counts ten-thousandths, here of a kcal and below of a gram: 253.98 kcal is 2539800.
    Fixed energy;
    Fixed lipids;
    Fixed proteins;
    Fixed carbohydrates;
};

TEST(MealModel, PortionsFollowTheCatalogue)
{
    Aliments::Fill();
    // Amounts scale with the portion: the drink's 41 kcal per 100 ml times 2.5 is 102.5 kcal, or
    // 1025000, and 0.01 g times 2.5 is 0.025 g, or 250, which still fits the four decimals
    // exactly.
    const PortionCase cases[] = {
        {0, 2539800, 95880, 123420, 295800},    // hamburger, 102 g: 253.98 kcal
        {10, 11705600, 595200, 823360, 768800}, // the largest portion, 496 g
        {37, 1025000, 0, 0, 257500},            // a drink: 25 cl at 41 kcal per 100 ml
        {40, 25000, 0, 0, 250},                 // 0.01 g per 100 ml: 0.025 g
        {44, 1410000, 0, 0, 111000},            // beer, far more energy than its nutrients
    };
    for (const PortionCase& c : cases) {
        const FoodFacts facts = FactsOf(c.food);
        // The name is checked against the catalogue entry itself, so this shows that both use the
        // same index; the figures below are the independent ones.
        EXPECT_EQ(facts.name, Aliments::At(c.food).Nom);
        EXPECT_EQ(facts.energy, c.energy) << c.food;
        EXPECT_EQ(facts.lipids, c.lipids) << c.food;
        EXPECT_EQ(facts.proteins, c.proteins) << c.food;
        EXPECT_EQ(facts.carbohydrates, c.carbohydrates) << c.food;
    }
}

TEST(MealModel, TextsAreExact)
{
    struct FixedCase {
        Fixed value;
        char separator;
        const char* text;
    };
    // Trailing zeros go, and the separator with them when nothing follows it: 10000 is "1". The
    // last two rows straddle the limit of 15 significant digits; the larger value ends in 1 so
    // that its sixteen digits all count, where trailing zeros would not.
    const FixedCase fixed[] = {
        {0, '.', "0"},
        {2539800, '.', "253.98"},
        {-2539800, ',', "-253,98"},
        {-95880, ',', "-9,588"},
        {10000, ',', "1"},
        {1, '.', "0.0001"},
        {999999999999999, '.', "99999999999.9999"},
        {1000000000000001, '.', "(beyond 15 significant digits)"},
    };
    for (const FixedCase& c : fixed)
        EXPECT_EQ(FixedText(c.value, QLatin1Char(c.separator)), QString::fromLatin1(c.text))
            << c.value;

    struct KiloJouleCase {
        Fixed kcal;
        std::int64_t hundredths;
        char separator;
        const char* text;
    };
    // One kcal is 4.18 kJ: 253.98 kcal gives 1061.6364, kept as 106164 hundredths. Negative values
    // mirror positive ones, except that a result of zero hundredths has lost its sign before it
    // becomes text.
    const KiloJouleCase kiloJoules[] = {
        {0, 0, '.', "0.00"},
        {2539800, 106164, '.', "1061.64"},
        {10917500, 456352, ',', "4563,52"}, // 4563.515: half way, away from zero
        {-10917500, -456352, ',', "-4563,52"},
        {25000, 1045, '.', "10.45"},
        {100, 4, '.', "0.04"}, // 0.01 kcal: 0.0418 kJ
        {-100, -4, ',', "-0,04"},
        {10, 0, ',', "0,00"}, // rounds to nothing, and takes no sign
        {-10, 0, '.', "0.00"},
    };
    for (const KiloJouleCase& c : kiloJoules) {
        // The integer is checked apart from its text, so a failure tells rounding from formatting.
        EXPECT_EQ(KiloJouleHundredths(c.kcal), c.hundredths) << c.kcal;
        EXPECT_EQ(HundredthsText(KiloJouleHundredths(c.kcal), QLatin1Char(c.separator)),
                  QString::fromLatin1(c.text))
            << c.kcal;
    }
}

TEST(MealModel, EquivalentsAreFloored)
{
    for (const EquivalentCase& c : EquivalentCases) {
        // The model keeps the kJ total in hundredths; the texts are exact decimals.
        const std::int64_t kiloJoules = qRound64(QString::fromLatin1(c.kj).toDouble() * 100.0);
        const std::array<QString, 9> values = EquivalentValues(kiloJoules);
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(values[i], QString::fromLatin1(c.values[i])) << c.kj << " #" << i;
    }
}

// ---------------------------------------------------------------------------------------------
// The soak.

TEST(Soak, RandomSessionsAgreeWithTheModel)
{
    const QByteArray eventsText = qgetenv("TAVELO_SOAK_EVENTS");
    const std::int64_t events = eventsText.isEmpty() ? 20000 : eventsText.toLongLong();
    // Text that is not a number converts to 0, so this stops a mistyped count from passing as a
    // soak of no events.
    ASSERT_GT(events, 0) << "TAVELO_SOAK_EVENTS must be a positive number";
    const QByteArray seedText = qgetenv("TAVELO_SOAK_SEED");
    // random_device yields an unsigned int, so two draws fill the 64 bits. The cast comes before
    // the shift because shifting a 32-bit value by 32 is undefined.
    const std::uint64_t seed =
        seedText.isEmpty()
            ? (static_cast<std::uint64_t>(std::random_device{}()) << 32U) ^ std::random_device{}()
            : seedText.toULongLong();
    const QChar separator = ModelSeparator();
    // Printed before the first event, so the seed is known even if a window crashes the process.
    std::fprintf(stderr, "soak: %lld events, seed %llu, separator '%c'\n",
                 static_cast<long long>(events), static_cast<unsigned long long>(seed),
                 separator.toLatin1());

    // Shared by the soak's sessions and outliving them. The sessions made only to describe events
    // get no tally, so they do not distort the closing line.
    SoakTally tally;
    std::int64_t done = 0;
    std::uint64_t run = 0;
    const std::int64_t progressEvery = 10000;
    for (; done < events; ++run) {
        // Each run is a new start of the program, with its own stream of events.
        EventSource source(SplitMix(seed ^ SplitMix(run)));
        // Below(4000) gives 0 to 3999, so a run plans 1 to 4000 events. The length comes from the
        // run's own source, so the seed and run number settle it too.
        const auto planned = static_cast<std::size_t>(1 + source.Below(4000));
        // Kept outside the session's block, because the events are described and replayed after
        // that session is gone.
        std::vector<UserEvent> history;
        std::vector<Difference> differences;
        {
            Session session(separator, &tally);
            // A fatal assertion leaves only the function it stands in, so one raised while the
            // session was being built has to be looked for here.
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            while (history.size() < planned && done < events && !session.Ended()) {
                // Drawn from the session's present state, and recorded before it is performed, so
                // the event that brings out a difference is the last in the history.
                history.push_back(source.Next(session));
                differences = session.Perform(history.back());
                ++done;
                if (done % progressEvery == 0)
                    std::fprintf(stderr, "soak: %lld / %lld events, %llu runs, 0 differences\n",
                                 static_cast<long long>(done), static_cast<long long>(events),
                                 static_cast<unsigned long long>(run + 1));
                // Stops at the first difference: window and model have parted, and later
                // comparisons would only repeat or blur it.
                if (!differences.empty())
                    break;
            }
        }
        if (differences.empty())
            continue;

        std::string message = "seed " + std::to_string(seed) + ", run " + std::to_string(run) +
                              ": after event " + std::to_string(history.size()) + " of the run\n" +
                              Report(differences);
        {
            const Session describer(separator);
            message += "The run's last events:\n";
            // The last five events at most. The test on the size keeps the unsigned subtraction
            // from wrapping for short runs; with 12 events, i starts at 7 and the lines are
            // numbered 8 to 12.
            for (std::size_t i = history.size() > 5 ? history.size() - 5 : 0; i < history.size();
                 ++i)
                message += "  " + std::to_string(i + 1) + ". " +
                           describer.Describe(history[i]).toStdString() + "\n";
        }
        // Written out before the replays, which can take a while, so the report survives if one of
        // them hangs or crashes.
        std::fprintf(stderr, "%sshortening the sequence...\n", message.c_str());
        // Only the first difference is pursued, and by its name alone; the shorter sequence may
        // show other values for it.
        const std::optional<std::vector<UserEvent>> shortest =
            Shorten(history, differences.front().what, separator, 400);
        if (!shortest) {
            message += "Replaying the run's " + std::to_string(history.size()) +
                       " events on a fresh window does not show it again.\n";
        } else {
            const Session describer(separator);
            message += "A fresh window shows a difference in \"" +
                       differences.front().what.toStdString() + "\" after these " +
                       std::to_string(shortest->size()) + " events:\n";
            for (std::size_t i = 0; i < shortest->size(); ++i)
                message += "  " + std::to_string(i + 1) + ". " +
                           describer.Describe((*shortest)[i]).toStdString() + "\n";
        }
        ADD_FAILURE() << message;
        // ADD_FAILURE does not leave the test, so this return ends the soak at its first failing
        // run.
        return;
    }
    // Reached only when no run differed. The loop's increment also follows each `continue`, so
    // `run` is now the number of runs.
    std::fprintf(stderr,
                 "soak: %lld events in %llu runs, 0 differences, seed %llu: %lld additions, "
                 "%lld removals (%lld back to an empty meal), %lld resets, %lld equivalents "
                 "windows, %lld quits, %lld keys, %lld pointer movements, %lld meals below zero, "
                 "longest menu %zu lines\n",
                 static_cast<long long>(tally.events), static_cast<unsigned long long>(run),
                 static_cast<unsigned long long>(seed), static_cast<long long>(tally.additions),
                 static_cast<long long>(tally.removals),
                 static_cast<long long>(tally.emptiedByRemoval),
                 static_cast<long long>(tally.resets), static_cast<long long>(tally.visits),
                 static_cast<long long>(tally.quits), static_cast<long long>(tally.keys),
                 static_cast<long long>(tally.moves), static_cast<long long>(tally.negativeMeals),
                 tally.longestMenu);
}

// ---------------------------------------------------------------------------------------------
// The separator in the locale the test run names, whether the C library knows that locale or
// not: the program reads it through Qt alone.

TEST(Locale, TotalsPanelAndEquivalentsFollowTheLocale)
{
    const QByteArray expected = qgetenv("TAVELO_EXPECT_SEPARATOR");
    if (expected.isEmpty())
        GTEST_SKIP() << "no separator expected by the test run";
    // A null locale only asks for the current setting and changes nothing.
    const char* cLocale = std::setlocale(LC_NUMERIC, nullptr);
    std::fprintf(stderr, "LANG=%s: the C library's numeric locale is \"%s\"\n",
                 qgetenv("LANG").constData(), cLocale);
    if (!qgetenv("TAVELO_EXPECT_C_LIBRARY_WITHOUT_LOCALE").isEmpty()) {
        ASSERT_STREQ(cLocale, "C") << "the run meant to hide the locale from the C library";
    }

    const QChar separator = QChar::fromLatin1(expected.front());
    const QChar other = separator == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    EXPECT_EQ(DecimalSeparator(QLocale::system()), separator);

    Session session(separator);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Gets one entry per equivalents window opened. The texts are copied out because the window is
    // there only while Perform runs.
    std::vector<std::array<QString, 11>> opened;
    // No steps and the default closing: the window is opened, compared, examined and closed by its
    // button.
    const auto visit = std::make_shared<Visit>();
    visit->examine = [&opened](const Form2& window) {
        std::array<QString, 11> texts;
        const char* names[] = {"LblKCal", "LblKJ", "Hdormir", "Mdormir", "Hmarche", "Mmarche",
                               "Hvelo",   "Mvelo", "Hequipe", "Mequipe", "monter"};
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = window.findChild<QLabel*>(QString::fromLatin1(names[i]))->text();
        opened.push_back(texts);
    };
    // Carries the visit on every click; it matters only for those that open the equivalents
    // window. The position is taken when the event is built, so in the lists below all positions
    // are read before the first event is performed.
    const auto click = [&](const char* name, int index = -1) {
        return UserEvent{UserEvent::Click, session.RectOf(name, index).center(), 0, false, visit};
    };
    // The text must hold the wanted separator and not the other one, so it needs a fractional
    // part; a whole number fails. That is why the meals here leave decimals in all the totals.
    const auto expectSeparator = [&](const QString& text, QChar wanted, const char* what) {
        EXPECT_TRUE(text.contains(wanted)) << what << ": " << text.toStdString();
        EXPECT_FALSE(text.contains(wanted == separator ? other : separator))
            << what << ": " << text.toStdString();
    };
    const std::array<const char*, 5> totals{"LblKCal", "LblKJ", "LblLip", "LblProt", "LblGlu"};

    // A hamburger and a drink: 356.48 kcal, 1490.09 kJ, 9.588 g, 12.342 g, 55.33 g.
    for (const UserEvent& event : {click("Command1", 0), click("Command1", 37)})
        EXPECT_EQ(Report(session.Perform(event)), "") << session.Describe(event).toStdString();
    for (const char* total : totals)
        expectSeparator(session.Text(total), separator, total);
    // In a locale with a comma this also refuses the comma.
    expectSeparator(session.Text("Label2"), QLatin1Char('.'), "Label2"); // a point, always
    expectSeparator(session.Text("Label3"), separator, "Label3");

    // The equivalents of that meal, then of one below zero once a food not in it is removed.
    for (const UserEvent& event :
         {click("Command4"), click("BtnMoins"), click("Command1", 6), click("Command4")})
        EXPECT_EQ(Report(session.Perform(event)), "") << session.Describe(event).toStdString();
    for (const char* total : totals)
        expectSeparator(session.Text(total), separator, total);
    // Confirms that the second meal did go below zero, so the totals just checked were negative
    // ones.
    EXPECT_TRUE(session.Text("LblKCal").startsWith(QLatin1Char('-')));
    // Fatal, since the loop below would pass without checking anything if no window had been
    // opened.
    ASSERT_EQ(opened.size(), 2U);
    for (const std::array<QString, 11>& texts : opened) {
        expectSeparator(texts[0], separator, "equivalents LblKCal");
        expectSeparator(texts[1], separator, "equivalents LblKJ");
        // From the third text on the values are whole numbers, so neither separator may appear.
        for (std::size_t i = 2; i < texts.size(); ++i)
            EXPECT_FALSE(texts[i].contains(separator) || texts[i].contains(other))
                << texts[i].toStdString();
    }
}

} // namespace
