#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program in a Wine prefix of its own whose screen is of high DPI (LogPixels), the
# project's shared prefix left at 96 dpi for the other tests. The prefix is made on first use and
# kept, as the shared one is. Inside an X server of the size wanted:
#   tests/with_display.py --screen 1280x800x24 bash high_dpi_run.sh LOGPIXELS PREFIX WINE_RUN PROGRAM.exe
set -euo pipefail
logpixels=$1
prefix=$2
wine_run=$3
shift 3

export TAVELO_WINEPREFIX=$prefix
stop_server() { WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; }
trap stop_server EXIT
"$wine_run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$logpixels" /f \
    >/dev/null
# Wine's processes read LogPixels as they start: those of the setting's step end, with their
# server, before the program's start.
WINEPREFIX=$prefix wineserver --wait
TAVELO_EXPECT_DPI=$logpixels "$wine_run" "$@"
