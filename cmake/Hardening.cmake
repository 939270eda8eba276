# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening a distribution's build flags bring, given to every build that is not a debug one,
# so that a plain cmake build has it too: a stack protector, stack clash protection and control
# flow protection, C library calls checked where the optimiser sees the sizes, a
# position-independent executable, and relocations made read-only and bound at start. Where the
# flags given to cmake already fortify (Debian's do), they decide.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(TAVELO_OPTIMISED "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
set(TAVELO_NOT_DEBUG "$<NOT:$<CONFIG:Debug>>")

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(TAVELO_HARDENING_FLAGS -fstack-protector-strong -fstack-clash-protection -fcf-protection)
if(WIN32)
    # MinGW's gcc stops with an internal error on stack clash protection, and its stack protector
    # needs its libssp, which the driver links in when it sees the flag at link time too.
    set(TAVELO_HARDENING_FLAGS -fstack-protector-strong)
    add_link_options($<${TAVELO_NOT_DEBUG}:-fstack-protector-strong>)
endif()
foreach(flag IN LISTS TAVELO_HARDENING_FLAGS)
    string(MAKE_C_IDENTIFIER "TAVELO_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
        add_compile_options($<${TAVELO_NOT_DEBUG}:${flag}>)
    endif()
endforeach()

# The sanitizers check the same calls their own way and do not mix with the fortified ones.
if(NOT TAVELO_SANITIZE AND NOT "${CMAKE_CXX_FLAGS}" MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions($<${TAVELO_OPTIMISED}:_FORTIFY_SOURCE=2>)
endif()

# ELF linkers only.
if(NOT WIN32 AND NOT APPLE)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-Wl,-z,relro,-z,now" TAVELO_HAS_RELRO_NOW)
    if(TAVELO_HAS_RELRO_NOW)
        add_link_options($<${TAVELO_NOT_DEBUG}:-Wl,-z,relro,-z,now>)
    endif()
endif()
