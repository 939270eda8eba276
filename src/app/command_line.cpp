// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

namespace {

constexpr std::string_view usage =
    "Utilisation : tavelo [--help | --version | FICHIER.tavelo]\n"
    "Composer un menu de restauration rapide et voir son énergie et ses nutriments.\n"
    "\n"
    "  --help           afficher cette aide et quitter\n"
    "  --version        afficher la version et quitter\n"
    "  FICHIER.tavelo   ouvrir la fenêtre du menu avec le repas de ce fichier\n"
    "                   (enregistré par « Enregistrer le repas… »)\n"
    "\n"
    "Sans argument, Tavelo ouvre la fenêtre du menu, le repas vide.\n";

// A session manager restores a Qt program by starting it again with "-session ID" (Qt also
// reads it with two dashes). The program keeps nothing between runs, so there is nothing to
// restore.
bool IsSessionOption(std::string_view argument)
{
    return argument == "-session" || argument == "--session";
}

// A meal file is named by its suffix, in any case, as file managers and Windows give it.
bool IsMealFile(std::string_view argument)
{
    constexpr std::string_view suffix = ".tavelo";
    if (argument.size() <= suffix.size() || argument.front() == '-')
        return false;
    std::string end(argument.substr(argument.size() - suffix.size()));
    for (char& c : end)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return end == suffix;
}

// The refusal stays on one line whatever the argument holds.
std::string Printable(std::string_view argument)
{
    std::string printable(argument);
    for (char& c : printable)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f')
            c = '?';
    return printable;
}

} // namespace

CommandLine ReadCommandLine(std::span<const std::string_view> arguments, std::string_view version)
{
    CommandLine asked;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (IsSessionOption(argument) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        if (argument == "--help" || argument == "--version") {
            // The first of the two decides; an unknown argument anywhere still refuses.
            if (asked.start) {
                asked.start = false;
                asked.text = argument == "--help" ? std::string(usage)
                                                  : "tavelo " + std::string(version) + "\n";
            }
            continue;
        }
        if (IsMealFile(argument) && asked.mealFile.empty()) {
            asked.mealFile = argument;
            continue;
        }
        if (IsMealFile(argument)) // a class's meals are opened one at a time
            return {false,
                    {},
                    "tavelo : un seul fichier de repas à la fois («\u00a0" + Printable(argument) +
                        "\u00a0» est de trop)\n",
                    2};
        return {false,
                {},
                "tavelo : argument inconnu «\u00a0" + Printable(argument) +
                    "\u00a0» (tavelo --help donne les options)\n",
                2};
    }
    if (!asked.start)
        asked.mealFile.clear();
    return asked;
}
