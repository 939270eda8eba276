// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

namespace {

constexpr std::string_view usage =
    "Utilisation : tavelo [--help | --version]\n"
    "Composer un menu de restauration rapide et voir son énergie et ses nutriments.\n"
    "\n"
    "  --help     afficher cette aide et quitter\n"
    "  --version  afficher la version et quitter\n"
    "\n"
    "Sans argument, Tavelo ouvre la fenêtre du menu.\n";

// A session manager restores a Qt program by starting it again with "-session ID" (Qt also
// reads it with two dashes). The program keeps nothing between runs, so there is nothing to
// restore.
bool IsSessionOption(std::string_view argument)
{
    return argument == "-session" || argument == "--session";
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
        return {false,
                "tavelo : argument inconnu «\u00a0" + Printable(argument) +
                    "\u00a0» (tavelo --help donne les options)\n",
                2};
    }
    return asked;
}
