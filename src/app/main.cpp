// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"
#include "run_tavelo.h"

#include <cstdio>
#include <string_view>
#include <vector>

// Settles the command line before RunTavelo chooses a display and starts Qt, so a run that only
// prints text needs neither.
int main(int argc, char* argv[])
{
    // With argc 0 both ends are argv, so the list is empty.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine commandLine = ReadCommandLine(arguments, TAVELO_VERSION);
    if (!commandLine.start) {
        std::fputs(commandLine.text.c_str(), commandLine.exitStatus == 0 ? stdout : stderr);
        return commandLine.exitStatus;
    }
    return RunTavelo(argc, argv, commandLine.mealFile);
}
