# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program: a GUI-subsystem program (no console window opens beside it) that carries
# its icon, its version and its manifest in its resources.
enable_language(RC)

# The icon is made from the XPM the windows wear, by the icon tool built for the build machine
# (tools/windows/build builds packaging/icon_tool natively and names it in TAVELO_HOST_ICON_TOOL).
include(${PROJECT_SOURCE_DIR}/cmake/TaveloIconTool.cmake)
tavelo_icon_tool(ico_tool ico_tool_target)
# One icon file holds the sizes Windows asks for: 16 and 24 for lists and the taskbar's small
# icons, 32 and 48 for the desktop and Explorer, 64 and 256 for large icons and high DPI. They are
# the pictures the Linux desktop gets, from the same tool.
set(TAVELO_ICO ${CMAKE_CURRENT_BINARY_DIR}/tavelo.ico)
add_custom_command(
    OUTPUT ${TAVELO_ICO}
    COMMAND ${ico_tool} ${CMAKE_CURRENT_SOURCE_DIR}/icon/tavelo.xpm ${TAVELO_ICO}
        16 24 32 48 64 256
    DEPENDS ${ico_tool} ${ico_tool_target} ${CMAKE_CURRENT_SOURCE_DIR}/icon/tavelo.xpm
    COMMENT "Making the Windows icon from tavelo.xpm"
    VERBATIM)

configure_file(platform/windows/tavelo.rc.in ${CMAKE_CURRENT_BINARY_DIR}/tavelo.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/tavelo.rc PROPERTIES
    OBJECT_DEPENDS "${TAVELO_ICO};${CMAKE_CURRENT_SOURCE_DIR}/platform/windows/tavelo.manifest")
target_sources(tavelo PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/tavelo.rc)
set_target_properties(tavelo PROPERTIES WIN32_EXECUTABLE ON)
# The same program, byte for byte, in the archive, the NSIS installer and the MSI: no link time in
# its header (the linker writes 0), and no symbol table, so the packages need not strip it, each
# in its own way and at its own time.
target_link_options(tavelo PRIVATE -Wl,--no-insert-timestamp -s)

# A school's or distributor's certificate (a .pfx file; its password in TAVELO_SIGN_PASSWORD when
# building) signs the program as soon as it is linked, so that every package copies the signed
# program; the packaging signs the installer, its uninstaller and the MSI with the same script.
set(TAVELO_SIGN_PFX "" CACHE FILEPATH "Certificate (.pfx) signing the Windows program and packages")
set(TAVELO_SIGN ${PROJECT_SOURCE_DIR}/tools/windows/sign)
if(TAVELO_SIGN_PFX)
    message(STATUS "Windows program and packages signed with ${TAVELO_SIGN_PFX}")
else()
    message(STATUS "Windows program and packages not signed (no TAVELO_SIGN_PFX)")
endif()
add_custom_command(TARGET tavelo POST_BUILD
    COMMAND bash ${TAVELO_SIGN} "${TAVELO_SIGN_PFX}" $<TARGET_FILE:tavelo>
    VERBATIM)
# Another certificate, or none, links the program again, since signing changes it in place.
set(sign_stamp ${CMAKE_CURRENT_BINARY_DIR}/tavelo_sign_certificate.txt)
file(CONFIGURE OUTPUT ${sign_stamp} CONTENT "${TAVELO_SIGN_PFX}\n")
set_property(TARGET tavelo APPEND PROPERTY LINK_DEPENDS ${sign_stamp})
if(TAVELO_SIGN_PFX)
    set_property(TARGET tavelo APPEND PROPERTY LINK_DEPENDS ${TAVELO_SIGN_PFX})
endif()
