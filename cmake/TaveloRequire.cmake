# SPDX-License-Identifier: GPL-3.0-or-later
#
# What the build needs from the system, each stopping the configuration with one line that names
# the Debian package to install when it is missing, rather than CMake's page about search paths.
#
#   tavelo_require_package(<find_package arguments> DEBIAN <debian-package>)
#       find_package(... QUIET); <first argument>_FOUND must be true afterwards.
#   tavelo_require_pkg_config(<prefix> <module> DEBIAN <debian-package>)
#       pkg_check_modules(<prefix> IMPORTED_TARGET <module>): the target PkgConfig::<prefix>.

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

macro(tavelo_require_pkg_config prefix module)
    cmake_parse_arguments(tavelo_require "" "DEBIAN" "" ${ARGN})
    tavelo_require_package(PkgConfig DEBIAN pkg-config)
    pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})
    if(NOT ${prefix}_FOUND)
        message(FATAL_ERROR "${module} is missing: apt-get install ${tavelo_require_DEBIAN}")
    endif()
endmacro()
