# SPDX-License-Identifier: GPL-3.0-or-later
# What wixl leaves out of the MSI, written in after it with msitools' msibuild:
# - the summary's language, which wixl writes as 1033 whatever the package says, and which
#   Windows Installer and deployment tools show as the package's language;
# - tavelo.exe's version in the File table, by which Windows Installer decides whether an
#   installed copy is replaced;
# - the condition of the desktop shortcut's component, which wixl cannot read.
#   cmake -D MSI=... -D MSIBUILD=... -D MSIINFO=... -D FILE_VERSION=1.2.3.0 -P msi_fixup.cmake
execute_process(COMMAND ${MSIINFO} suminfo ${MSI} OUTPUT_VARIABLE summary COMMAND_ERROR_IS_FATAL ANY)
# msibuild writes the subject, author, platform and package code at once: the others as wixl made
# them.
foreach(field Subject Author Template)
    string(REGEX MATCH "\n${field}: ([^\n]*)" line "\n${summary}")
    set(${field} "${CMAKE_MATCH_1}")
endforeach()
string(REGEX MATCH "Revision number \\(UUID\\): ([^\n]*)" line "${summary}")
set(package_code "${CMAKE_MATCH_1}")
string(REGEX REPLACE ";.*" "" platform "${Template}")
if(package_code STREQUAL "" OR platform STREQUAL "")
    message(FATAL_ERROR "Unexpected summary from msiinfo: ${summary}")
endif()
execute_process(COMMAND ${MSIBUILD} ${MSI} -s "${Subject}" "${Author}" "${platform};1036"
    "${package_code}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${MSIBUILD} ${MSI}
    -q "UPDATE `File` SET `Version` = '${FILE_VERSION}' WHERE `File` = 'tavelo.exe'"
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${MSIBUILD} ${MSI}
    -q "UPDATE `Component` SET `Condition` = 'DESKTOPSHORTCUT = 1 OR REMOVE ~= \"ALL\"' WHERE `Component` = 'DesktopShortcut'"
    COMMAND_ERROR_IS_FATAL ANY)
