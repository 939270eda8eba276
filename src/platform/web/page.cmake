# SPDX-License-Identifier: GPL-3.0-or-later
# The page beside the program, index.html, with the program's icon inside it as a data: URL,
# which a page opened from a folder shows as well as a served one, and the size of
# tavelo-server.wasm, which its progress bar counts against. The icon is made from the XPM the
# windows wear by the icon tool.
include(${PROJECT_SOURCE_DIR}/cmake/TaveloIconTool.cmake)
tavelo_icon_tool(page_icon_tool page_icon_tool_target)

set(page_xpm ${PROJECT_SOURCE_DIR}/src/icon/tavelo.xpm)
set(page_icon ${CMAKE_CURRENT_BINARY_DIR}/tavelo-icon.png)
set(page_template ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/index.html)
set(page_embed ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/embed_icon.cmake)
add_custom_command(
    OUTPUT ${page_icon}
    COMMAND ${page_icon_tool} ${page_xpm} ${page_icon} 32
    DEPENDS ${page_icon_tool_target} ${page_xpm}
    VERBATIM)
set(page_with_icon ${CMAKE_CURRENT_BINARY_DIR}/index-icon.html)
set(page_size ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/file_size.cmake)
add_custom_command(
    OUTPUT ${page_with_icon}
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${page_template} -DICON=${page_icon}
        -DOUTPUT=${page_with_icon} -P ${page_embed}
    DEPENDS ${page_template} ${page_icon} ${page_embed}
    VERBATIM)
set(page_wasm $<TARGET_FILE_DIR:tavelo_server>/tavelo-server.wasm)
add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${page_with_icon} -DWASM=${page_wasm}
        -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/index.html -P ${page_size}
    DEPENDS tavelo_server $<TARGET_FILE:tavelo_server> ${page_with_icon} ${page_size}
    VERBATIM)
add_custom_target(tavelo_page ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/index.html)
