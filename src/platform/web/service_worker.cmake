# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUTPUT, the service worker TEMPLATE with @TAVELO_FILES@ replaced by the names FILES
# (comma-separated, in DIRECTORY) and their SHA-256, as the entries of a JavaScript object, and
# @TAVELO_BUILD@ by a hash of those: a changed build is a changed sw.js, which browsers take as a
# new version, and which keeps no file but the build's own.
#   cmake -DTEMPLATE=sw.js -DDIRECTORY=dir -DFILES=a,b -DOUTPUT=dir/sw.js -P service_worker.cmake
string(REPLACE "," ";" files "${FILES}")
set(digests "")
set(names "")
foreach(name IN LISTS files)
    if(NOT EXISTS ${DIRECTORY}/${name})
        message(FATAL_ERROR "${DIRECTORY}/${name}: no such file for the service worker")
    endif()
    file(SHA256 ${DIRECTORY}/${name} digest)
    string(APPEND digests "${name} ${digest}\n")
    list(APPEND names "\"${name}\": \"${digest}\"")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING "${build}" 0 16 build)
list(JOIN names ", " names)

file(READ ${TEMPLATE} worker)
foreach(marker TAVELO_BUILD TAVELO_FILES)
    string(FIND "${worker}" "@${marker}@" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${TEMPLATE} has no @${marker}@")
    endif()
endforeach()
string(REPLACE "@TAVELO_BUILD@" "${build}" worker "${worker}")
string(REPLACE "@TAVELO_FILES@" "${names}" worker "${worker}")
file(WRITE ${OUTPUT} "${worker}")
