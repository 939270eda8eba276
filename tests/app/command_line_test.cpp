// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks what ReadCommandLine makes of an argument list: whether the program starts, what it
// prints, its exit status and the meal file it opens. The tests go through Read, which fixes the
// version so that the expected text can be written out. A normal start prints nothing, help and
// version print and end with status 0, and a refusal ends with status 2. The longer tests run a
// table of cases and stream an argument or the text into the checks, so that a failure tells which
// case broke.
CommandLine Read(const std::vector<std::string_view>& arguments)
{
    return ReadCommandLine(arguments, "1.0.0");
}

TEST(CommandLine, NoArgumentStarts)
{
    const CommandLine read = Read({});
    EXPECT_TRUE(read.start);
    EXPECT_EQ(read.text, "");
    EXPECT_EQ(read.exitStatus, 0);
}

TEST(CommandLine, VersionPrintsTheNameAndVersion)
{
    const CommandLine read = Read({"--version"});
    EXPECT_FALSE(read.start);
    EXPECT_EQ(read.text, "tavelo 1.0.0\n");
    EXPECT_EQ(read.exitStatus, 0);
}

TEST(CommandLine, HelpPrintsAFrenchUsageNamingBothOptions)
{
    const CommandLine read = Read({"--help"});
    EXPECT_FALSE(read.start);
    EXPECT_EQ(read.exitStatus, 0);
    // Searching backwards from position 0 can match only there, so this tests how the text begins.
    EXPECT_EQ(read.text.rfind("Utilisation : tavelo", 0), 0u) << read.text;
    EXPECT_NE(read.text.find("--version"), std::string::npos);
    EXPECT_NE(read.text.find("FICHIER.tavelo"), std::string::npos);
    EXPECT_NE(read.text.find("afficher cette aide"), std::string::npos);
    EXPECT_EQ(read.text.back(), '\n');
}

TEST(CommandLine, TheFirstOfHelpAndVersionDecides)
{
    EXPECT_EQ(Read({"--version", "--help"}).text, "tavelo 1.0.0\n");
    // Compared with the help alone, so the wording can change without touching this test.
    EXPECT_EQ(Read({"--help", "--version"}).text, Read({"--help"}).text);
}

// A session manager restoring the program adds "-session ID"; Qt's own spelling with two
// dashes is the same option.
TEST(CommandLine, SessionRestoreArgumentsAreIgnored)
{
    const std::vector<std::vector<std::string_view>> cases = {
        {"-session", "10d6e7a4b8c000170000000010_1734690000_12345"},
        {"--session", "abc"},
        {"-session", "--help"}, // the id is taken as it is, whatever it looks like
    };
    // The option takes the next argument with it: in the third case "--help" is the id, so no help
    // is printed and the program starts.
    for (const auto& arguments : cases) {
        const CommandLine read = Read(arguments);
        EXPECT_TRUE(read.start) << arguments[0] << " " << arguments[1];
        EXPECT_EQ(read.text, "");
    }
    // Reading goes on after the id, so a later option still answers.
    EXPECT_EQ(Read({"-session", "abc", "--version"}).text, "tavelo 1.0.0\n");
}

TEST(CommandLine, AnyOtherArgumentIsRefusedOnOneFrenchLineNamingIt)
{
    struct Case {
        std::vector<std::string_view> arguments;
        std::string_view named;
    };
    // With several arguments, the name expected is that of the first one refused: "a" for "a" and
    // "b", but "-x" after a valid "--version". The ".tavelo" cases show that the suffix alone is
    // no file name, that a leading dash is refused even with the suffix, and that the suffix must
    // come last.
    const std::vector<Case> cases = {
        {{"--aide"}, "--aide"},           {{"-h"}, "-h"},
        {{"menu.txt"}, "menu.txt"},       {{""}, ""},
        {{"-session"}, "-session"},  // a session option without its id
        {{"--version", "-x"}, "-x"}, // refused even after an option it knows
        {{"-x", "--help"}, "-x"},         {{"a", "b"}, "a"},
        {{"--version=2"}, "--version=2"}, {{".tavelo"}, ".tavelo"},
        {{"-x.tavelo"}, "-x.tavelo"},     {{"repas.tavelo.txt"}, "repas.tavelo.txt"},
    };
    for (const Case& c : cases) {
        const CommandLine read = Read(c.arguments);
        // The quotes hold no-break spaces, written as escapes because they look like plain spaces
        // in an editor.
        const std::string named = "«\u00a0" + std::string(c.named) + "\u00a0»";
        EXPECT_FALSE(read.start) << named;
        EXPECT_EQ(read.exitStatus, 2) << named;
        EXPECT_EQ(read.text.rfind("tavelo : argument inconnu " + named, 0), 0u) << read.text;
        // The first line break must be the last character, which allows exactly one. An empty text
        // would pass this line, since both sides wrap to the same value, but it fails the check
        // above.
        EXPECT_EQ(read.text.find('\n'), read.text.size() - 1) << read.text;
    }
}

TEST(CommandLine, OneMealFileIsOpenedAtStart)
{
    struct Case {
        std::vector<std::string_view> arguments;
        bool start;
        std::string_view mealFile;
    };
    // The suffix matches in upper, lower or mixed case, and the path comes back exactly as typed.
    const std::vector<Case> cases = {
        {{"repas.tavelo"}, true, "repas.tavelo"},
        {{"/home/prof/Mes repas/Lundi.TAVELO"}, true, "/home/prof/Mes repas/Lundi.TAVELO"},
        {{"C:\\Users\\élève\\repas.Tavelo"}, true, "C:\\Users\\élève\\repas.Tavelo"},
        {{"-session", "abc", "x.tavelo"}, true, "x.tavelo"},
        {{"x.tavelo", "--version"}, false, ""}, // the option answers, and nothing opens
        {{"--help", "x.tavelo"}, false, ""},
    };
    for (const Case& c : cases) {
        const CommandLine read = Read(c.arguments);
        EXPECT_EQ(read.start, c.start) << c.arguments[0];
        EXPECT_EQ(read.mealFile, c.mealFile) << c.arguments[0];
        EXPECT_EQ(read.exitStatus, 0) << c.arguments[0];
        // Help and version also end with status 0 but print their text, so only the cases that
        // start must be silent.
        if (c.start) {
            EXPECT_EQ(read.text, "") << c.arguments[0];
        }
    }
}

TEST(CommandLine, ASecondMealFileIsRefusedNamingIt)
{
    const CommandLine read = Read({"a.tavelo", "b.tavelo"});
    EXPECT_FALSE(read.start);
    EXPECT_EQ(read.exitStatus, 2);
    // The first file is dropped too: a refused command line opens nothing.
    EXPECT_EQ(read.mealFile, "");
    EXPECT_EQ(read.text,
              "tavelo : un seul fichier de repas à la fois («\u00a0b.tavelo\u00a0» est de "
              "trop)\n");
}

TEST(CommandLine, ARefusedArgumentWithControlCharactersStaysOnOneLine)
{
    const CommandLine read = Read({"a\nb\rc\x1b"});
    EXPECT_EQ(read.exitStatus, 2);
    // The line feed, the carriage return and the escape character each become one "?", so the
    // argument keeps its length and cannot break the line.
    EXPECT_NE(read.text.find("a?b?c?"), std::string::npos) << read.text;
    EXPECT_EQ(read.text.find('\n'), read.text.size() - 1) << read.text;
}

} // namespace
