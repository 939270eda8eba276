# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUTPUT: the page TEMPLATE with @TAVELO_WASM_SIZE@ replaced by the size in bytes of the
# file WASM, which the page's progress bar counts its bytes against, however the server sends it.
#   cmake -DTEMPLATE=page.html -DWASM=tavelo-server.wasm -DOUTPUT=index.html -P file_size.cmake
file(SIZE ${WASM} size)
file(READ ${TEMPLATE} page)
string(FIND "${page}" "@TAVELO_WASM_SIZE@" marker)
if(marker EQUAL -1)
    message(FATAL_ERROR "${TEMPLATE} has no @TAVELO_WASM_SIZE@ for the program's size")
endif()
string(REPLACE "@TAVELO_WASM_SIZE@" "${size}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
