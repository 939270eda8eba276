# SPDX-License-Identifier: GPL-3.0-or-later
#
# tavelo_add_test: one ctest test with its labels, its timeout and the outside programs it needs.
#
#   tavelo_add_test(<name>
#       LABELS <label>...                  unit, gui, x11, packaging, bench, ... (at least one)
#       [TIMEOUT <seconds>]                60 unless given
#       [NEEDS <program>:<debian-package>...]
#       [ENVIRONMENT <VAR=value>...]
#       COMMAND <program-or-target> [<argument>...])
#
# Each needed program is looked for with find_program when the build is configured; a COMMAND
# word equal to a needed program's name becomes the path found. When one is missing, the test
# stays registered under its name and labels, and running it fails with one line naming the
# Debian package to install, so a missing tool is never a pass or a test that quietly vanished.
# Anything else (RESOURCE_LOCK, ...) is set afterwards with set_tests_properties.
#
#   tavelo_add_test(x11 LABELS x11 TIMEOUT 120 NEEDS xvfb-run:xvfb
#       COMMAND xvfb-run -a $<TARGET_FILE:tavelo_x11_tests>)
#
#   ctest -L unit          what needs neither a display nor an outside program
#   ctest -LE packaging    everything but the packaging checks

include_guard(GLOBAL)

# On a Linux host the command runs under tests/reaper.py, which ends whatever servers it started
# (weston, Xvfb, openbox, D-Bus, browsers...) once it has ended, even by a crash or by ctest's
# kill at the timeout; without python3 it runs as it is. A cross-built test that ctest runs
# through the emulator is left as it is: its emulator starts no server of the test's.
function(tavelo_reaped command_variable)
    set(command ${${command_variable}})
    list(GET command 0 first)
    if(NOT CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux" OR NOT EXISTS /usr/bin/python3)
        return()
    endif()
    if(TARGET ${first})
        if(CMAKE_CROSSCOMPILING)
            return()
        endif()
        # add_test finds a target's file only in the first word, which is now the reaper's.
        list(POP_FRONT command)
        list(PREPEND command $<TARGET_FILE:${first}>)
    endif()
    set(${command_variable} /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/reaper.py ${command}
        PARENT_SCOPE)
endfunction()

function(tavelo_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "LABELS;NEEDS;ENVIRONMENT;COMMAND")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_LABELS OR NOT arg_COMMAND)
        message(FATAL_ERROR "tavelo_add_test(${name}): needs LABELS and COMMAND; "
            "unexpected: ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 60)
    endif()

    set(command ${arg_COMMAND})
    set(missing "")
    foreach(need IN LISTS arg_NEEDS)
        if(NOT need MATCHES "^([^:]+):(.+)$")
            message(FATAL_ERROR "tavelo_add_test(${name}): NEEDS ${need} is not program:package")
        endif()
        set(program ${CMAKE_MATCH_1})
        set(package ${CMAKE_MATCH_2})
        string(MAKE_C_IDENTIFIER "TAVELO_PROGRAM_${program}" variable)
        find_program(${variable} NAMES ${program} DOC "${program}, from the ${package} package")
        if(${variable})
            list(TRANSFORM command REPLACE "^${program}$" "${${variable}}")
        else()
            list(APPEND missing "${program} (apt-get install ${package})")
        endif()
    endforeach()

    if(missing)
        list(JOIN missing ", " missing)
        set(line "${name} needs ${missing}")
        message(STATUS "Missing for the test ${line}")
        # One line that ctest reads as the failure; the real command is not run.
        add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "MISSING: ${line}")
        set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "^MISSING: ")
    else()
        tavelo_reaped(command)
        add_test(NAME ${name} COMMAND ${command})
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}" TIMEOUT ${arg_TIMEOUT})
    if(arg_ENVIRONMENT)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
    endif()
endfunction()
