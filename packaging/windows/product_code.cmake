# SPDX-License-Identifier: GPL-3.0-or-later
# The MSI's ProductCode, derived from the upgrade code and the version: a rebuild of one version
# is the same product, which Windows Installer reinstalls in place instead of listing twice, and
# each version has a code of its own, which the upgrade replaces.
#   include()d: sets TAVELO_MSI_PRODUCT_CODE for TAVELO_MSI_VERSION;
#   cmake -D TAVELO_MSI_VERSION=1.2.3 -P product_code.cmake: prints it.
set(TAVELO_MSI_UPGRADE_CODE B4C774AE-DCC7-47C0-B27C-DFF36BEEBD4F)
string(UUID TAVELO_MSI_PRODUCT_CODE NAMESPACE ${TAVELO_MSI_UPGRADE_CODE}
    NAME ${TAVELO_MSI_VERSION} TYPE SHA1 UPPER)
if(CMAKE_SCRIPT_MODE_FILE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "{${TAVELO_MSI_PRODUCT_CODE}}")
endif()
