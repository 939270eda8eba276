# SPDX-License-Identifier: GPL-3.0-or-later
# The icon tool turns the XPM the windows wear into the program's icons, at build time, so they
# can never differ. It runs on the build machine: built in this build, or for a build for another
# system either given ready-made or built apart with the build machine's compiler and Qt
# (QT_HOST_PATH, which Qt's own cross builds set).
set(TAVELO_HOST_ICON_TOOL "" CACHE FILEPATH
    "tavelo_icon_tool built for the build machine, for builds for another system")

# Sets TOOL to the tool to run and TARGET to the target that builds it ("" if none does).
function(tavelo_icon_tool tool target)
    if(NOT CMAKE_CROSSCOMPILING)
        if(NOT TARGET tavelo_icon_tool)
            add_subdirectory(${PROJECT_SOURCE_DIR}/packaging/icon_tool
                ${CMAKE_BINARY_DIR}/packaging/icon_tool)
        endif()
        set(${tool} $<TARGET_FILE:tavelo_icon_tool> PARENT_SCOPE)
        set(${target} tavelo_icon_tool PARENT_SCOPE)
    elseif(TAVELO_HOST_ICON_TOOL)
        set(${tool} ${TAVELO_HOST_ICON_TOOL} PARENT_SCOPE)
        set(${target} "" PARENT_SCOPE)
    else()
        set(host_build ${CMAKE_BINARY_DIR}/host_icon_tool)
        if(NOT TARGET tavelo_host_icon_tool)
            include(ExternalProject)
            ExternalProject_Add(tavelo_host_icon_tool
                SOURCE_DIR ${PROJECT_SOURCE_DIR}/packaging/icon_tool
                BINARY_DIR ${host_build}
                CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release "-DCMAKE_PREFIX_PATH=${QT_HOST_PATH}"
                INSTALL_COMMAND ""
                # Its own build finds what changed in its sources; without this, a tool once
                # built would never be built again.
                BUILD_ALWAYS ON
                BUILD_BYPRODUCTS ${host_build}/tavelo_icon_tool)
        endif()
        set(${tool} ${host_build}/tavelo_icon_tool PARENT_SCOPE)
        set(${target} tavelo_host_icon_tool PARENT_SCOPE)
    endif()
endfunction()
