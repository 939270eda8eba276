#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows packages from a cross-built tree: the portable archive holds the program and the
# licence; the installer, run silently under Wine in a Wine prefix of its own, puts the program in
# Program Files with a Start-menu shortcut and an Add/Remove Programs entry, the installed program
# starts, and its uninstaller, run silently, leaves nothing behind.
#   windows_packages_test.sh BUILD_DIR WORK_DIR VERSION SOURCE_DIR
set -euo pipefail
build=$1
work=$2
version=$3
source=$4
wine_run=$source/tools/windows/wine-run

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
for tool in xvfb-run xwininfo x86_64-w64-mingw32-objdump; do
    command -v $tool >/dev/null ||
        fail "$tool is missing; install the Debian packages xvfb, x11-utils and binutils-mingw-w64-x86-64"
done

rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G "NSIS;ZIP" -B "$work") >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack -G NSIS;ZIP"
}
setup=$work/tavelo-$version-win64-setup.exe
zip=$work/tavelo-$version-win64.zip
[ -f "$setup" ] || fail "no $setup; made: $(ls "$work")"
[ -f "$zip" ] || fail "no $zip; made: $(ls "$work")"

# The archive: the program, and the licence once the tree has one.
listed=$(cmake -E tar tf "$zip" | sed 's|^[^/]*/||' | grep -v '^$' | sort)
expected=tavelo.exe
[ -f "$source/COPYING" ] && expected=$(printf 'COPYING.txt\ntavelo.exe')
[ "$listed" = "$expected" ] || fail "the archive holds: $listed"
echo "archive: $(echo $listed)"

# The program: a GUI-subsystem program needing no DLL beyond Windows' own, with its version.
exe=$build/src/tavelo.exe
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "tavelo.exe is not a GUI program"
dlls=$(echo "$headers" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
for dll in $dlls; do
    case "$dll" in
    libstdc++* | libgcc* | libwinpthread* | qt6*) fail "tavelo.exe needs $dll beside it" ;;
    esac
done
grep -qx "$version" <<<"$(strings -el "$exe")" || fail "no version $version in the resources"
echo "tavelo.exe: GUI subsystem, version $version, DLLs: $(echo $dlls)"

export TAVELO_WINEPREFIX=$work/wine
prefix=$TAVELO_WINEPREFIX
"$wine_run" "$setup" /S
WINEPREFIX=$prefix wineserver --wait

installed="$prefix/drive_c/Program Files/Tavelo"
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tavelo"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavelo'
[ -f "$installed/tavelo.exe" ] || fail "no tavelo.exe in Program Files: $(ls "$prefix/drive_c/Program Files")"
[ -f "$installed/Uninstall.exe" ] || fail "no uninstaller"
[ -f "$menu/Tavelo.lnk" ] || fail "no Start-menu shortcut: $(find "$prefix/drive_c" -name '*.lnk')"
grep -qi 'tavelo.exe' <<<"$(strings "$menu/Tavelo.lnk")" || fail "the shortcut does not open tavelo.exe"
entry=$("$wine_run" reg query "$key" 2>/dev/null | tr -d '\r')
grep -q 'DisplayName.*Tavelo' <<<"$entry" || fail "no Add/Remove Programs entry: $entry"
grep -q "DisplayVersion.*$version" <<<"$entry" || fail "the entry lacks the version: $entry"
grep -q 'UninstallString.*Uninstall.exe' <<<"$entry" || fail "the entry lacks the uninstaller"
echo "installed: $(cd "$installed" && echo *), shortcut Tavelo.lnk, Add/Remove entry"

# The installed program opens its window, on a display of its own. The Wine session that read
# the registry had none and must end first, or the program would join it.
WINEPREFIX=$prefix wineserver --wait
xvfb-run -a bash -c '
    "$1" "C:\\Program Files\\Tavelo\\tavelo.exe" &
    for _ in $(seq 100); do
        # Wine names the X window in _NET_WM_NAME only; its class is the program.
        xwininfo -root -tree | grep -Eq "tavelo\.exe.\) +[0-9]{3,}x[0-9]{3,}" &&
            { WINEPREFIX=$2 wineserver -k; exit 0; }
        sleep 0.2
    done
    WINEPREFIX=$2 wineserver -k
    exit 1' starts "$wine_run" "$prefix" || fail "the installed program showed no window"
echo "the installed program showed its window"

"$wine_run" "C:\\Program Files\\Tavelo\\Uninstall.exe" /S
WINEPREFIX=$prefix wineserver --wait
[ ! -e "$installed" ] || fail "left in Program Files: $(ls -A "$installed")"
[ ! -e "$menu" ] || fail "left in the Start menu: $(ls -A "$menu")"
if "$wine_run" reg query "$key" >/dev/null 2>&1; then
    fail "the Add/Remove Programs entry is left"
fi
echo "uninstalled: nothing left"
