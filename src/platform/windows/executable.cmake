# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program: a GUI-subsystem program (no console window opens beside it) that carries
# its icon and its version in its resources.
enable_language(RC)

# The icon is made from the XPM the windows wear, by the icon tool built for the build machine
# (tools/windows/build builds packaging/icon_tool natively and names it here).
set(TAVELO_HOST_ICON_TOOL "" CACHE FILEPATH
    "tavelo_icon_tool built for the build machine, which writes the XPM as a Windows icon")
if(NOT EXISTS "${TAVELO_HOST_ICON_TOOL}")
    message(FATAL_ERROR "TAVELO_HOST_ICON_TOOL must name a build of packaging/icon_tool for this machine")
endif()
set(TAVELO_ICO ${CMAKE_CURRENT_BINARY_DIR}/tavelo.ico)
add_custom_command(
    OUTPUT ${TAVELO_ICO}
    COMMAND ${TAVELO_HOST_ICON_TOOL} ${CMAKE_CURRENT_SOURCE_DIR}/icon/tavelo.xpm ${TAVELO_ICO} 32
    DEPENDS ${TAVELO_HOST_ICON_TOOL} ${CMAKE_CURRENT_SOURCE_DIR}/icon/tavelo.xpm
    COMMENT "Making the 32 x 32 Windows icon from tavelo.xpm"
    VERBATIM)

configure_file(platform/windows/tavelo.rc.in ${CMAKE_CURRENT_BINARY_DIR}/tavelo.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/tavelo.rc PROPERTIES
    OBJECT_DEPENDS ${TAVELO_ICO})
target_sources(tavelo PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tavelo.rc)
set_target_properties(tavelo PROPERTIES WIN32_EXECUTABLE ON)
