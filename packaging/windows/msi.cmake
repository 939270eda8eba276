# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows Installer package, tavelo-<version>-win64.msi, built with every build when wixl
# (Debian's wixl package, from msitools) is there. It holds the build's own tavelo.exe and the
# licence, the same files as the archive and the NSIS installer.
find_program(TAVELO_WIXL wixl DOC "wixl, from the wixl package (msitools), which builds the MSI")
if(NOT TAVELO_WIXL)
    message(STATUS "No wixl (apt-get install wixl): no MSI package")
    return()
endif()

find_program(TAVELO_MSIBUILD msibuild DOC "msibuild, from msitools, which completes wixl's MSI")
find_program(TAVELO_MSIINFO msiinfo DOC "msiinfo, from msitools")
if(NOT TAVELO_MSIBUILD OR NOT TAVELO_MSIINFO)
    message(STATUS "No msibuild or msiinfo (apt-get install msitools): no MSI package")
    return()
endif()

set(TAVELO_MSI ${CMAKE_CURRENT_BINARY_DIR}/tavelo-${PROJECT_VERSION}-win64.msi)
set(stage ${CMAKE_CURRENT_BINARY_DIR}/msi)
set(wxs ${CMAKE_CURRENT_SOURCE_DIR}/tavelo.wxs)
# The summary's strings are re-encoded by a Python script, with Debian's olefile.
find_program(TAVELO_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH DOC "Debian's Python 3")
if(TAVELO_PYTHON3)
    execute_process(COMMAND ${TAVELO_PYTHON3} -c "import olefile" RESULT_VARIABLE no_olefile
        OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT TAVELO_PYTHON3 OR no_olefile)
    message(STATUS "No olefile for /usr/bin/python3 (apt-get install python3-olefile): no MSI package")
    return()
endif()
# wixl looks files up by names relative to where it runs: it runs among copies of them.
file(MAKE_DIRECTORY ${stage})
add_custom_command(
    OUTPUT ${TAVELO_MSI}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:tavelo> ${stage}/tavelo.exe
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/COPYING ${stage}/COPYING.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/src/tavelo.ico ${stage}/tavelo.ico
    COMMAND ${TAVELO_WIXL} -a x64 -D Version=${PROJECT_VERSION} -D Program=tavelo.exe
        -D Licence=COPYING.txt -D Icon=tavelo.ico -o ${TAVELO_MSI} ${wxs}
    COMMAND ${CMAKE_COMMAND} -D MSI=${TAVELO_MSI} -D MSIBUILD=${TAVELO_MSIBUILD}
        -D MSIINFO=${TAVELO_MSIINFO} -D PYTHON3=${TAVELO_PYTHON3}
        -D FILE_VERSION=${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0
        -P ${CMAKE_CURRENT_SOURCE_DIR}/msi_fixup.cmake
    # Signed last: any change to the package after it would break the signature.
    COMMAND bash ${TAVELO_SIGN} "${TAVELO_SIGN_PFX}" ${TAVELO_MSI}
    WORKING_DIRECTORY ${stage}
    DEPENDS tavelo ${wxs} ${CMAKE_CURRENT_SOURCE_DIR}/msi_fixup.cmake
        ${CMAKE_CURRENT_SOURCE_DIR}/summary_codepage.py ${PROJECT_SOURCE_DIR}/COPYING ${CMAKE_BINARY_DIR}/src/tavelo.ico
    COMMENT "Making the MSI package with wixl"
    VERBATIM)
add_custom_target(tavelo_msi ALL DEPENDS ${TAVELO_MSI})
