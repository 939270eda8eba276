// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

// What the command line asks of the program. Read before anything else starts, so that the
// answers to --help and --version need neither Qt nor a display.
struct CommandLine {
    bool start = true;    // open the windows; text is then empty
    std::string mealFile; // when start: the meal file to open in them, as given, or empty
    std::string text;     // the usage or the version for standard output, or the refusal for
                          // standard error, ending with a line feed
    int exitStatus = 0;   // 0 after --help or --version, 2 after an argument it does not know
};

// arguments: the command line without the program's name. version: what --version prints
// after the program's name.
CommandLine ReadCommandLine(std::span<const std::string_view> arguments, std::string_view version);
