# SPDX-License-Identifier: GPL-3.0-or-later
#
# What the build needs from the system, each stopping the configuration with one line that names
# the Debian package to install when it is missing, rather than CMake's page about search paths.
#
#   tavelo_require_package(<find_package arguments> DEBIAN <debian-package>)
#       find_package(... QUIET); <first argument>_FOUND must be true afterwards.
#   tavelo_require_library(<target> HEADER <header> NAME <library> DEBIAN <debian-package>)
#       an imported target for a C library, such as Tavelo::xcb.

include_guard(GLOBAL)

macro(tavelo_require_package)
    cmake_parse_arguments(tavelo_require "" "DEBIAN" "" ${ARGN})
    find_package(${tavelo_require_UNPARSED_ARGUMENTS} QUIET)
    list(GET tavelo_require_UNPARSED_ARGUMENTS 0 tavelo_require_name)
    if(NOT ${tavelo_require_name}_FOUND)
        list(JOIN tavelo_require_UNPARSED_ARGUMENTS " " tavelo_require_what)
        message(FATAL_ERROR "${tavelo_require_what} is missing: "
            "apt-get install ${tavelo_require_DEBIAN}")
    endif()
endmacro()

# A C library found by its header and its name, without pkg-config, which a machine with only Qt
# and a compiler may lack. The target is made once and is seen from every directory.
function(tavelo_require_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "HEADER;NAME;DEBIAN" "")
    if(TARGET ${target})
        return()
    endif()
    string(MAKE_C_IDENTIFIER "TAVELO_${arg_NAME}" variable)
    find_path(${variable}_INCLUDE_DIR ${arg_HEADER})
    find_library(${variable}_LIBRARY ${arg_NAME})
    if(NOT ${variable}_INCLUDE_DIR OR NOT ${variable}_LIBRARY)
        message(FATAL_ERROR "lib${arg_NAME} is missing: apt-get install ${arg_DEBIAN}")
    endif()
    add_library(${target} UNKNOWN IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${${variable}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${${variable}_INCLUDE_DIR}")
endfunction()
