# SPDX-License-Identifier: GPL-3.0-or-later
# What wixl leaves out of the MSI, written in after it with msitools' msibuild:
# - the summary's language, which wixl writes as 1033 whatever the package says, and which
#   Windows Installer and deployment tools show as the package's language;
# - tavelo.exe's version in the File table, by which Windows Installer decides whether an
#   installed copy is replaced;
# - the components' conditions, which wixl cannot read;
# - the public properties among the secure ones, which an installation started by a user and
#   elevated passes on to its privileged part: wixl lists only its own;
# - the database's code page, which wixl leaves neutral (0) whatever the package says, and the
#   summary's strings, which it writes as UTF-8 (summary_codepage.py).
#   cmake -D MSI=... -D MSIBUILD=... -D MSIINFO=... -D PYTHON3=... -D FILE_VERSION=1.2.3.0
#       -P msi_fixup.cmake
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
# Each condition holds on removal too, so that Wine's Windows Installer removes what it installed.
foreach(component_condition "DesktopShortcut|DESKTOPSHORTCUT = 1" "WebAddress|WEBADDRESS")
    string(REPLACE "|" ";" component_condition "${component_condition}")
    list(GET component_condition 0 component)
    list(GET component_condition 1 condition)
    execute_process(COMMAND ${MSIBUILD} ${MSI}
        -q "UPDATE `Component` SET `Condition` = '${condition} OR REMOVE ~= \"ALL\"' WHERE `Component` = '${component}'"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# Each key is removed whole with its component ("-"), the values the program may have added too.
foreach(key_component "Software\\Tavelo|Choices" "Software\\Classes\\.tavelo|MealFiles"
        "Software\\Classes\\Tavelo.Repas|MealFiles")
    string(REPLACE "|" ";" key_component "${key_component}")
    list(GET key_component 0 key)
    list(GET key_component 1 component)
    string(MAKE_C_IDENTIFIER "Remove${key}" row)
    execute_process(COMMAND ${MSIBUILD} ${MSI}
        -q "INSERT INTO `Registry` (`Registry`, `Root`, `Key`, `Name`, `Component_`) VALUES ('${row}', 2, '${key}', '-', '${component}')"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# A rebuild of the installed version replaces it (AllowSameVersionUpgrades, which wixl ignores):
# the version itself is among those the upgrade removes.
# The attributes are part of the row's key, which a query cannot change: the row is written anew,
# with VersionMaxInclusive (512) beside MigrateFeatures (1).
execute_process(COMMAND ${MSIINFO} export ${MSI} Upgrade OUTPUT_VARIABLE upgrades
    COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "\n({[-0-9A-F]+})\t\t([^\t]+)\t\t1\t\tWIX_UPGRADE_DETECTED" line "${upgrades}")
set(upgrade_code "${CMAKE_MATCH_1}")
set(version "${CMAKE_MATCH_2}")
if(upgrade_code STREQUAL "")
    message(FATAL_ERROR "Unexpected Upgrade table from wixl: ${upgrades}")
endif()
execute_process(COMMAND ${MSIBUILD} ${MSI}
    -q "DELETE FROM `Upgrade` WHERE `ActionProperty` = 'WIX_UPGRADE_DETECTED'"
    -q "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('${upgrade_code}', '${version}', 513, 'WIX_UPGRADE_DETECTED')"
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${MSIINFO} export ${MSI} Property OUTPUT_VARIABLE properties
    COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "\nSecureCustomProperties\t([^\r\n]*)" line "${properties}")
set(secure "${CMAKE_MATCH_1};INSTALLDIR;DESKTOPSHORTCUT;WEBADDRESS;NSISINSTALLED")
string(APPEND secure ";REMEMBEREDINSTALLDIR;REMEMBEREDDESKTOPSHORTCUT;REMEMBEREDWEBADDRESS")
string(REGEX REPLACE "^;" "" secure "${secure}")
execute_process(COMMAND ${MSIBUILD} ${MSI}
    -q "UPDATE `Property` SET `Value` = '${secure}' WHERE `Property` = 'SecureCustomProperties'"
    COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(folder ${MSI} DIRECTORY)
set(codepage_table ${folder}/_ForceCodepage.idt)
file(WRITE ${codepage_table} "\r\n\r\n1252\t_ForceCodepage\r\n")
execute_process(COMMAND ${MSIBUILD} ${MSI} -i ${codepage_table} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${codepage_table})
execute_process(COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/summary_codepage.py ${MSI}
    COMMAND_ERROR_IS_FATAL ANY)
