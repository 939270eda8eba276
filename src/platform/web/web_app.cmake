# SPDX-License-Identifier: GPL-3.0-or-later
# What makes the page an app a browser installs and keeps for offline use, beside index.html: the
# manifest, wearing the menu window's colour, its icons, made from the XPM by the icon tool
# (page.cmake), and the service worker, which keeps the build's files in a cache named after
# their contents.
include(${CMAKE_CURRENT_SOURCE_DIR}/platform/web/window_colour.cmake)
tavelo_menu_window_colour(TAVELO_WINDOW_COLOUR)

set(web_app_dir ${CMAKE_CURRENT_BINARY_DIR})
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/platform/web/tavelo.webmanifest
    ${web_app_dir}/tavelo.webmanifest @ONLY)

# Name, size, and the colour padding it for a home screen that cuts icons to its own shape
# ("maskable" in the manifest, and what iOS fills with black where a picture is transparent).
set(web_app_icons
    "tavelo-192.png 192"
    "tavelo-512.png 512"
    "tavelo-maskable-192.png 192 ${TAVELO_WINDOW_COLOUR}"
    "tavelo-maskable-512.png 512 ${TAVELO_WINDOW_COLOUR}"
    "apple-touch-icon.png 180 ${TAVELO_WINDOW_COLOUR}")
set(web_app_files tavelo.webmanifest)
foreach(icon IN LISTS web_app_icons)
    separate_arguments(arguments UNIX_COMMAND "${icon}")
    list(POP_FRONT arguments name)
    add_custom_command(
        OUTPUT ${web_app_dir}/${name}
        COMMAND ${page_icon_tool} ${page_xpm} ${web_app_dir}/${name} ${arguments}
        DEPENDS ${page_icon_tool_target} ${page_icon_tool} ${page_xpm}
        VERBATIM)
    list(APPEND web_app_files ${name})
endforeach()
list(TRANSFORM web_app_files PREPEND ${web_app_dir}/ OUTPUT_VARIABLE web_app_paths)
add_custom_target(tavelo_web_app ALL DEPENDS ${web_app_paths})
add_dependencies(tavelo tavelo_web_app)

# Every file of the build but sw.js itself, the page and both programs included: sw.js changes
# with any. The page carries the .wasm's size, so it is written once the program is linked.
set(worker_files index.html ${web_app_files} tavelo.js tavelo-server.js tavelo-server.wasm)
list(JOIN worker_files "," worker_list)
set(worker_template ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/sw.js)
set(worker_script ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/service_worker.cmake)
add_custom_command(
    OUTPUT ${web_app_dir}/sw.js
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${worker_template} -DDIRECTORY=${web_app_dir}
        -DFILES=${worker_list} -DOUTPUT=${web_app_dir}/sw.js -P ${worker_script}
    DEPENDS tavelo tavelo_server tavelo_page $<TARGET_FILE:tavelo> $<TARGET_FILE:tavelo_server>
        ${web_app_dir}/index.html ${web_app_paths} ${worker_template} ${worker_script}
    VERBATIM)
add_custom_target(tavelo_service_worker ALL DEPENDS ${web_app_dir}/sw.js)
