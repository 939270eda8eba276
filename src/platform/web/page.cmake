# SPDX-License-Identifier: GPL-3.0-or-later
# The page beside the program, index.html, with the program's icon inside it as a data: URL,
# which a page opened from a folder shows as well as a served one. The icon is made from the XPM
# the windows wear by the icon tool, which runs on the build machine: given ready-made, or built
# apart with the build machine's compiler and Qt (QT_HOST_PATH, which Qt's cross builds set).
set(TAVELO_HOST_ICON_TOOL "" CACHE FILEPATH
    "tavelo_icon_tool built for the build machine, for builds for another system")
if(TAVELO_HOST_ICON_TOOL)
    set(page_icon_tool ${TAVELO_HOST_ICON_TOOL})
    set(page_icon_tool_target "")
else()
    include(ExternalProject)
    set(host_build ${CMAKE_CURRENT_BINARY_DIR}/host_icon_tool)
    ExternalProject_Add(tavelo_host_icon_tool
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/packaging/icon_tool
        BINARY_DIR ${host_build}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release "-DCMAKE_PREFIX_PATH=${QT_HOST_PATH}"
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS ${host_build}/tavelo_icon_tool)
    set(page_icon_tool ${host_build}/tavelo_icon_tool)
    set(page_icon_tool_target tavelo_host_icon_tool)
endif()

set(page_xpm ${PROJECT_SOURCE_DIR}/src/icon/tavelo.xpm)
set(page_icon ${CMAKE_CURRENT_BINARY_DIR}/tavelo-icon.png)
set(page_template ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/index.html)
set(page_embed ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/embed_icon.cmake)
add_custom_command(
    OUTPUT ${page_icon}
    COMMAND ${page_icon_tool} ${page_xpm} ${page_icon} 32
    DEPENDS ${page_icon_tool_target} ${page_xpm}
    VERBATIM)
add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${page_template} -DICON=${page_icon}
        -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/index.html -P ${page_embed}
    DEPENDS ${page_template} ${page_icon} ${page_embed}
    VERBATIM)
add_custom_target(tavelo_page ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/index.html)
add_dependencies(tavelo tavelo_page)
