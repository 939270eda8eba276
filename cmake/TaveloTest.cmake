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
#   tavelo_add_test(atspi LABELS x11 TIMEOUT 180 NEEDS dbus-run-session:dbus
#       COMMAND dbus-run-session -- /usr/bin/python3 atspi_test.py $<TARGET_FILE:tavelo>)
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

# Looks for each program:package of NEEDS; a word of the list in command_variable equal to a
# found program's name becomes its path, and missing_variable lists those not found.
function(tavelo_find_needs name command_variable missing_variable)
    set(command ${${command_variable}})
    set(missing "")
    foreach(need IN LISTS ARGN)
        if(NOT need MATCHES "^([^:]+):(.+)$")
            message(FATAL_ERROR "${name}: NEEDS ${need} is not program:package")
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
    set(${command_variable} ${command} PARENT_SCOPE)
    set(${missing_variable} ${missing} PARENT_SCOPE)
endfunction()

# A test that stands for name and fails with one line naming what is missing; nothing else runs.
function(tavelo_missing_test name missing)
    list(JOIN missing ", " missing)
    set(line "${name} needs ${missing}")
    message(STATUS "Missing for the test ${line}")
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "MISSING: ${line}")
    set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "^MISSING: ")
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
    tavelo_find_needs(${name} command missing ${arg_NEEDS})
    if(missing)
        tavelo_missing_test(${name} "${missing}")
    else()
        tavelo_reaped(command)
        add_test(NAME ${name} COMMAND ${command})
    endif()
    set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}" TIMEOUT ${arg_TIMEOUT})
    if(arg_ENVIRONMENT)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
    endif()
endfunction()

# tavelo_add_test_cases: each case of a GoogleTest program as a ctest test of its own, named after
# the case, so that one behaviour runs alone and a failure names it. The program is asked for its
# cases when ctest runs, so a case added later needs no line here.
#
#   tavelo_add_test_cases(<program>
#       LABELS <label>...                  as tavelo_add_test
#       [RUN <name>]                       one run of several, its name as each case's suffix
#                                          ("Form1Test.QuitEndsTheProgram/point") and as a label
#       [FILTER <gtest filter>]            the cases of this run, all unless given
#       [TIMEOUT <seconds>] [NEEDS <program>:<debian-package>...] [ENVIRONMENT <VAR=value>...]
#       [ENVIRONMENT_MODIFICATION <VAR=op:value>...]
#       [WRAPPER <command>...])            what each case runs inside: an X server, ...
#
#   ctest -R TallyTest.AddsAndRemovesPortions     that case alone
#   ctest -L gui_point                            every case of the run named gui_point
#
# Each case runs under tests/reaper.py as tavelo_add_test's commands do. A program takes one
# WRAPPER for all its runs. When a needed program is missing, the run is one failing test of its
# name, as in tavelo_add_test.
function(tavelo_add_test_cases program)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "RUN;FILTER;TIMEOUT"
        "LABELS;NEEDS;ENVIRONMENT;ENVIRONMENT_MODIFICATION;WRAPPER")
    if(arg_UNPARSED_ARGUMENTS OR NOT arg_LABELS)
        message(FATAL_ERROR "tavelo_add_test_cases(${program}): needs LABELS; "
            "unexpected: ${arg_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 60)
    endif()
    set(run ${arg_RUN})
    if(NOT run)
        set(run ${program})
    endif()

    set(wrapper ${arg_WRAPPER})
    tavelo_find_needs(${run} wrapper missing ${arg_NEEDS})
    if(missing)
        tavelo_missing_test(${run} "${missing}")
        set_tests_properties(${run} PROPERTIES LABELS "${arg_LABELS}")
        return()
    endif()
    # ctest runs each case, and the discovery too, through the target's emulator: under Wine for
    # a cross-built program, under the reaper on a Linux host.
    if(CMAKE_CROSSCOMPILING)
        list(APPEND wrapper ${CMAKE_CROSSCOMPILING_EMULATOR})
    elseif(CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux" AND EXISTS /usr/bin/python3)
        list(PREPEND wrapper /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/reaper.py)
    endif()
    set_property(TARGET ${program} PROPERTY CROSSCOMPILING_EMULATOR ${wrapper})

    set(environment ${arg_ENVIRONMENT})
    if(WIN32 AND "QT_QPA_PLATFORM=offscreen" IN_LIST environment)
        # See tavelo_offscreen_under_wine in tests/CMakeLists.txt.
        list(APPEND environment "QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/liberation"
            "QT_FORCE_STDERR_LOGGING=1")
    endif()
    set(labels ${arg_LABELS})
    set(options "")
    if(arg_RUN)
        list(APPEND labels ${arg_RUN})
        list(APPEND options TEST_SUFFIX /${arg_RUN})
    endif()
    if(arg_FILTER)
        list(APPEND options TEST_FILTER ${arg_FILTER})
    endif()
    string(MAKE_C_IDENTIFIER "tavelo_cases_${run}" cases)
    # Under Wine a program's first start takes seconds.
    gtest_discover_tests(${program} ${options} TEST_LIST ${cases} DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120)
    # gtest_discover_tests flattens a list given as a property's value, an environment of more
    # than one variable among them: the properties are set on the cases it found, once it has.
    set(properties ${CMAKE_CURRENT_BINARY_DIR}/${cases}_properties.cmake)
    file(GENERATE OUTPUT ${properties} CONTENT
"foreach(case IN LISTS ${cases})
    set_tests_properties(\"\${case}\" PROPERTIES LABELS [==[${labels}]==] TIMEOUT ${arg_TIMEOUT}
        ENVIRONMENT [==[${environment}]==]
        ENVIRONMENT_MODIFICATION [==[${arg_ENVIRONMENT_MODIFICATION}]==])
endforeach()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties})
endfunction()
