# SPDX-License-Identifier: GPL-3.0-or-later
# Sets VARIABLE to the menu window's background, #rrggbb, as its layout table gives it: the page
# around the window, the installed app's title bar and splash screen and its padded icons wear
# it. The table holds it as a named &H00BBGGRR& word; reading it again when either header changes.
function(tavelo_menu_window_colour variable)
    set(layout ${PROJECT_SOURCE_DIR}/src/layouts/form1_layout.h)
    set(colours ${PROJECT_SOURCE_DIR}/src/layouts/layout_colours.h)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${layout} ${colours})
    file(READ ${layout} text)
    if(NOT text MATCHES "Background = LayoutColour::([A-Za-z]+);")
        message(FATAL_ERROR "${layout} names no LayoutColour for the Background")
    endif()
    set(name ${CMAKE_MATCH_1})
    file(READ ${colours} text)
    set(hex "[0-9A-Fa-f][0-9A-Fa-f]")
    if(NOT text MATCHES "${name} = 0x00(${hex})(${hex})(${hex});")
        message(FATAL_ERROR "${colours} gives ${name} no &H00BBGGRR& word")
    endif()
    string(TOLOWER "#${CMAKE_MATCH_3}${CMAKE_MATCH_2}${CMAKE_MATCH_1}" colour)
    set(${variable} ${colour} PARENT_SCOPE)
endfunction()
