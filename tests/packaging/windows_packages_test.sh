#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows packages from a cross-built tree, under Wine in a Wine prefix of their own:
# - the program: GUI subsystem, no DLL of its own beside it, its version, its manifest and its
#   icon at six sizes; the same bytes in the archive, the NSIS installer and the MSI;
# - the NSIS installer, run silently: the program in Program Files, French Start-menu shortcuts, a
#   complete Add/Remove Programs entry, the installed program opens its window; its quiet
#   uninstall command has removed everything when it returns;
# - the MSI, installed and removed with msiexec /qn, as schools deploy it: the program and its
#   shortcut, its Add/Remove entry; a later version replaces it; removing it leaves nothing.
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
for tool in Xvfb xwininfo x86_64-w64-mingw32-objdump wrestool icotool msiinfo wixl; do
    command -v $tool >/dev/null ||
        fail "$tool is missing; install the Debian packages xvfb, x11-utils, binutils-mingw-w64-x86-64, icoutils, msitools and wixl"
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
msi_source=$build/packaging/windows/tavelo-$version-win64.msi
[ -f "$msi_source" ] || fail "the build made no $msi_source"
msi=$work/tavelo-$version-win64.msi
cp "$msi_source" "$msi"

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

# Its resources: the manifest Windows reads before starting it, and the icon at every size.
resources=$(wrestool -l "$exe")
grep -q -- '--type=24 --name=1 ' <<<"$resources" || fail "no manifest in tavelo.exe: $resources"
manifest=$(wrestool -x --raw -t 24 "$exe")
for part in '<dpiAwareness[^>]*>PerMonitorV2, PerMonitor<' '<dpiAware [^>]*>true/pm<' \
    35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
    1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    grep -q -- "$part" <<<"$manifest" || fail "the manifest lacks $part"
done
icons=$(grep -c -- '--type=3 ' <<<"$resources" || true)
[ "$icons" -ge 6 ] || fail "tavelo.exe holds $icons icon pictures: $resources"
wrestool -x -t 14 "$exe" >"$work/tavelo.ico"
sizes=$(icotool -l "$work/tavelo.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | xargs)
[ "$sizes" = "16 24 32 48 64 256" ] || fail "the icon's sizes are $sizes"
stamp=$(sed -n 's/^Time\/Date[ \t]*//p' <<<"$headers")
grep -q 1970 <<<"$stamp" || fail "tavelo.exe has the link time $stamp"
echo "tavelo.exe: manifest, $icons icon pictures ($sizes px), no link time," \
    "check sum $(sed -n 's/^CheckSum[ \t]*//p' <<<"$headers")"

# The archive's program is the build's.
unzipped=$work/unzipped
mkdir -p "$unzipped"
(cd "$unzipped" && cmake -E tar xf "$zip")
zip_exe=$(find "$unzipped" -name tavelo.exe)
cmp "$exe" "$zip_exe" || fail "the archive's tavelo.exe differs from the build's"

# The installer's own version resource, in French.
setup_version=$(wrestool -x --raw -t 16 "$setup" | strings -el | xargs)
for part in "ProductName Tavelo" "ProductVersion $version" "FileVersion $version" 040c; do
    grep -qi -- "$part" <<<"$setup_version" || fail "setup.exe's version resource lacks $part: $setup_version"
done
# No licence page: makensis keeps only the dialogs of the pages it shows, and the licence page's
# is dialog 102.
setup_resources=$(wrestool -l "$setup")
grep -q -- '--type=5 --name=103 ' <<<"$setup_resources" || fail "setup.exe has no folder page: $setup_resources"
! grep -q -- '--type=5 --name=102 ' <<<"$setup_resources" || fail "setup.exe has a licence page"
echo "setup.exe: version resource $version, no licence page"

# The MSI's properties: what a deployment tool reads, and the upgrade code that ties the versions.
property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }
[ "$(property "$msi" ProductVersion)" = "$version" ] || fail "the MSI's ProductVersion: $(property "$msi" ProductVersion)"
[ "$(property "$msi" Manufacturer)" = Tavelo ] || fail "the MSI's Manufacturer: $(property "$msi" Manufacturer)"
[ "$(property "$msi" ProductLanguage)" = 1036 ] || fail "the MSI is not French"
upgrade_code=$(property "$msi" UpgradeCode)
grep -Eq '^\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}$' <<<"$upgrade_code" ||
    fail "the MSI's UpgradeCode: $upgrade_code"
grep -qF "$upgrade_code" <<<"$(msiinfo export "$msi" Upgrade)" || fail "the MSI replaces no earlier version"
[ -n "$(property "$msi" ARPPRODUCTICON)" ] || fail "the MSI gives Add/Remove Programs no icon"
[ "$(property "$msi" ARPNOREPAIR)" = 1 ] || fail "the MSI offers a repair in Add/Remove Programs"
[ "$(property "$msi" DESKTOPSHORTCUT)" = 0 ] || fail "the MSI's DESKTOPSHORTCUT defaults to $(property "$msi" DESKTOPSHORTCUT)"
# The summary's language, which deployment tools show, is the package's.
template=$(msiinfo suminfo "$msi" | tr -d '\r' | sed -n 's/^Template: //p')
[ "$template" = "x64;1036" ] || fail "the MSI's summary platform and language: $template"
# tavelo.exe's version in the File table is its version resource's, read in the fixed part of it.
exe_version=$(wrestool -x --raw -t 16 "$build/src/tavelo.exe" | /usr/bin/python3 -c '
import struct, sys
data = sys.stdin.buffer.read()
at = data.index(struct.pack("<I", 0xFEEF04BD))
ms, ls = struct.unpack_from("<II", data, at + 8)
print(f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}")')
file_version=$(msiinfo export "$msi" File | tr -d '\r' | awk -F '\t' '$1 == "tavelo.exe" { print $5 }')
[ "$file_version" = "$exe_version" ] ||
    fail "the MSI's File table gives tavelo.exe the version '$file_version', its resource $exe_version"
echo "MSI: ProductVersion $version, Manufacturer Tavelo, UpgradeCode $upgrade_code, summary $template, tavelo.exe $file_version"
# The entry's location is INSTALLDIR's once costing has resolved it, and the public desktop is set
# before costing reads it: wixl, left to place them, once numbered them first of all.
step() { msiinfo export "$msi" InstallExecuteSequence | tr -d '\r' | awk -F '\t' -v a="$1" '$1 == a { print $3 }'; }
[ "$(step CostFinalize)" -lt "$(step SetInstallLocation)" ] &&
    [ "$(step SetInstallLocation)" -lt "$(step InstallInitialize)" ] &&
    [ "$(step SetCommonDesktopFolder)" -lt "$(step CostFinalize)" ] ||
    fail "the MSI's steps: SetCommonDesktopFolder $(step SetCommonDesktopFolder), CostFinalize $(step CostFinalize), SetInstallLocation $(step SetInstallLocation), InstallInitialize $(step InstallInitialize)"
# Rebuilt by the build's own rule, one version is the same product.
rm "$msi_source"
cmake --build "$build" --target tavelo_msi >"$work/rebuild.log" 2>&1 || {
    cat "$work/rebuild.log" >&2
    fail "rebuilding the MSI"
}
rebuilt=$work/tavelo-$version-win64-rebuilt.msi
cp "$msi_source" "$rebuilt"
product_code=$(property "$msi" ProductCode)
[ "$(property "$rebuilt" ProductCode)" = "$product_code" ] ||
    fail "a rebuild of $version has the ProductCode $(property "$rebuilt" ProductCode), not $product_code"
[ "$(property "$rebuilt" UpgradeCode)" = "$upgrade_code" ] || fail "a rebuild has another UpgradeCode"
echo "MSI: rebuilt, the same ProductCode $product_code"

export TAVELO_WINEPREFIX=$work/wine
# Without Wine's menu builder, which copies every Start-menu shortcut into the Linux desktop's
# menus, in this HOME, and notes them in the registry.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
prefix=$TAVELO_WINEPREFIX
setup_log=$work/setup.log
"$wine_run" "$setup" /S "/LOG=Z:${setup_log//\//\\}"
WINEPREFIX=$prefix wineserver --wait
# The Add/Remove Programs entries named Tavelo, read in the registry's own file (Windows
# Installer keeps a copy of its own entry's values elsewhere, which this leaves out).
entries() {
    WINEPREFIX=$prefix wineserver --wait
    awk '/^\[/ { arp = index($0, "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\") == 1 }
        arp && $0 == "\"DisplayName\"=\"Tavelo\"" { n++ } END { print n + 0 }' "$prefix/system.reg"
}

installed="$prefix/drive_c/Program Files/Tavelo"
programs="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
# Wine's Windows Installer puts ProgramMenuFolder in the user's Start menu even per machine, where
# Windows takes the all users' one.
desktop_shortcut=$prefix/drive_c/users/Public/Desktop/Tavelo.lnk
user_programs=$(echo "$prefix"/drive_c/users/"${USER:-$(id -un)}"/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs)
menu="$programs/Tavelo"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavelo'
[ -f "$installed/tavelo.exe" ] || fail "no tavelo.exe in Program Files: $(ls "$prefix/drive_c/Program Files")"
[ -f "$installed/Uninstall.exe" ] || fail "no uninstaller"
cmp "$zip_exe" "$installed/tavelo.exe" || fail "the installer's tavelo.exe differs from the archive's"
shortcuts=$(ls "$menu" | sort | tr '\n' ';')
[ "$shortcuts" = "Désinstaller Tavelo.lnk;Tavelo.lnk;" ] || fail "the Start-menu folder holds: $shortcuts"
grep -qi 'tavelo.exe' <<<"$(strings "$menu/Tavelo.lnk")" || fail "the shortcut does not open tavelo.exe"
grep -qi 'Uninstall.exe' <<<"$(strings "$menu/Désinstaller Tavelo.lnk")" ||
    fail "the uninstall shortcut does not open Uninstall.exe"

# The Add/Remove Programs entry: each value with its type, as Windows reads it.
entry=$("$wine_run" reg query "$key" 2>/dev/null | tr -d '\r')
folder='C:\Program Files\Tavelo'
while IFS='|' read -r name type value; do
    grep -qxF "    $name    $type    $value" <<<"$entry" || fail "the entry lacks $name $type $value: $entry"
done <<VALUES
DisplayName|REG_SZ|Tavelo
DisplayVersion|REG_SZ|$version
Publisher|REG_SZ|Tavelo
DisplayIcon|REG_SZ|$folder\\tavelo.exe
InstallLocation|REG_SZ|$folder
UninstallString|REG_SZ|"$folder\\Uninstall.exe"
NoModify|REG_DWORD|0x1
NoRepair|REG_DWORD|0x1
VALUES
# The quiet command: the uninstaller in place, then what it cannot delete, by Windows' own cmd.
quiet=$(sed -n 's/^    QuietUninstallString    REG_SZ    //p' <<<"$entry")
quiet_end=" /c \"\"$folder\\Uninstall.exe\" /S _?=$folder&& del \"$folder\\Uninstall.exe\" && rd \"$folder\"\""
[[ "${quiet,,}" == '"c:\windows\system32\cmd.exe"'"${quiet_end,,}" ]] ||
    fail "the quiet uninstall command: $quiet"
# The size Windows shows, in KiB: the installed files'.
size=$(sed -n 's/^    EstimatedSize    REG_DWORD    //p' <<<"$entry")
[ -n "$size" ] || fail "the entry has no EstimatedSize DWORD: $entry"
files_kib=$(du -k --apparent-size -s "$installed" | cut -f1)
[ $((size)) -ge $((files_kib * 9 / 10)) ] && [ $((size)) -le $((files_kib * 11 / 10)) ] ||
    fail "EstimatedSize $((size)) KiB for $files_kib KiB of files"
echo "NSIS: installed $(cd "$installed" && echo *), shortcuts $shortcuts entry with DWORDs, $((size)) KiB"
# The entry as a deployment tool reads it, in the test's log.
echo "$entry"
# The desktop shortcut is checked unless asked otherwise; the log has every step.
[ -f "$desktop_shortcut" ] || fail "setup.exe /S made no desktop shortcut: $(find "$prefix/drive_c/users" -name '*.lnk')"
grep -qi 'tavelo.exe' <<<"$(strings "$desktop_shortcut")" || fail "the desktop shortcut does not open tavelo.exe"
[ -f "$setup_log" ] || fail "setup.exe /S /LOG= wrote no log"
log=$(iconv -f windows-1252 -t utf-8 "$setup_log" | tr -d '\r')
for line in "Tavelo $version : installation dans $folder" "Fichiers copiés dans $folder" \
    "Raccourci créé : C:\users\Public\Desktop\Tavelo.lnk" \
    "Entrée d'Ajout/Suppression de programmes écrite : $key" "Installation terminée"; do
    grep -qixF "$line" <<<"$log" || fail "the log lacks '$line': $log"
done
echo "NSIS: desktop shortcut, log of $(wc -l <<<"$log") lines"

# The MSI does not install over the NSIS installation.
status=0
"$wine_run" msiexec /i "Z:${msi//\//\\}" /qn || status=$?
[ "$status" != 0 ] || fail "the MSI installed over the NSIS installation"
[ "$(entries)" = 1 ] || fail "after the refused MSI, $(entries) Add/Remove entries"
! "$wine_run" reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code" >/dev/null 2>&1 ||
    fail "the refused MSI has an Add/Remove entry"
echo "MSI refused over the NSIS installation: exit $status, $(entries) entry"

# The installed program opens its window, on a display of its own. The Wine session that read
# the registry had none and must end first, or the program would join it.
WINEPREFIX=$prefix wineserver --wait
/usr/bin/python3 "$source/tests/with_display.py" bash -c '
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
WINEPREFIX=$prefix wineserver --wait

# What Tavelo may have left: in Program Files, the Start menu, and the registry, asked with reg
# and read in the registry's own files.
expect_nothing_left() {
    local after=$1 query left
    [ ! -e "$installed" ] || fail "$after: left in Program Files: $(ls -A "$installed")"
    [ ! -e "$menu" ] || fail "$after: left in the Start menu: $(ls -A "$menu")"
    [ ! -e "$programs/Tavelo.lnk" ] && [ ! -e "$user_programs/Tavelo.lnk" ] ||
        fail "$after: the Start-menu shortcut is left"
    [ ! -e "$desktop_shortcut" ] || fail "$after: the desktop shortcut is left"
    for query in "$key" 'HKLM\Software\Tavelo' 'HKCU\Software\Tavelo' ${product_key:+"$product_key"}; do
        if "$wine_run" reg query "$query" >/dev/null 2>&1; then
            fail "$after: the registry key $query is left"
        fi
    done
    WINEPREFIX=$prefix wineserver --wait
    left=$(grep -i -H tavelo "$prefix/system.reg" "$prefix/user.reg" || true)
    [ -z "$left" ] || fail "$after: the registry still names Tavelo: $left"
}

# The quiet uninstall command from the entry, run as a deployment tool runs it, from a batch file,
# which waits for it: once it returns, everything is gone, without waiting for Wine to end.
printf '%s\r\n' '@echo off' "$quiet" >"$work/uninstall.bat"
"$wine_run" cmd /c "Z:${work//\//\\}\\uninstall.bat"
[ ! -e "$installed" ] || fail "the quiet uninstall returned before it was done: $(ls -A "$installed")"
expect_nothing_left "NSIS uninstall"
echo "NSIS uninstalled by $quiet: nothing left in Program Files, the Start menu or the registry"
echo "  in the temporary folders: $(find "$prefix/drive_c" -ipath '*temp*' -type f -newer "$setup" |
    sed "s|^$prefix/drive_c/||" | tr '\n' ';')"

# Without the desktop shortcut, when asked.
"$wine_run" "$setup" /S /DESKTOPSHORTCUT=0
WINEPREFIX=$prefix wineserver --wait
[ -f "$installed/tavelo.exe" ] || fail "setup.exe /S /DESKTOPSHORTCUT=0 installed nothing"
[ ! -e "$desktop_shortcut" ] || fail "setup.exe /S /DESKTOPSHORTCUT=0 made a desktop shortcut"
"$wine_run" cmd /c "Z:${work//\//\\}\\uninstall.bat"
expect_nothing_left "NSIS uninstall without a desktop shortcut"
echo "NSIS: /DESKTOPSHORTCUT=0 made no desktop shortcut"

# The MSI, installed silently per machine.
"$wine_run" msiexec /i "Z:${msi//\//\\}" /qn || fail "msiexec /i $msi /qn"
WINEPREFIX=$prefix wineserver --wait
[ -f "$installed/tavelo.exe" ] || fail "the MSI installed no tavelo.exe: $(ls "$prefix/drive_c/Program Files")"
cmp "$zip_exe" "$installed/tavelo.exe" || fail "the MSI's tavelo.exe differs from the archive's"
cmp "$source/COPYING" "$installed/COPYING.txt" || fail "the MSI's COPYING.txt is not the licence"
[ ! -e "$desktop_shortcut" ] || fail "the MSI made a desktop shortcut without DESKTOPSHORTCUT=1"
shortcut=$(ls "$programs/Tavelo.lnk" "$user_programs/Tavelo.lnk" 2>/dev/null || true)
[ -n "$shortcut" ] || fail "the MSI made no Start-menu shortcut: $(find "$prefix/drive_c" -name '*.lnk')"
grep -qF 'C:\Program Files\Tavelo\tavelo.exe' <<<"$(strings "$shortcut")" ||
    fail "the MSI's shortcut does not open tavelo.exe"
grep -q 'tavelo\.ico$' <<<"$(strings -el "$shortcut")" || fail "the MSI's shortcut has no icon"
product_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code"
entry=$("$wine_run" reg query "$product_key" 2>/dev/null | tr -d '\r')
for line in "DisplayName    REG_SZ    Tavelo" "DisplayVersion    REG_SZ    $version" \
    "Publisher    REG_SZ    Tavelo" "InstallLocation    REG_SZ    $folder\\" \
    "NoModify    REG_DWORD    0x1" "NoRepair    REG_DWORD    0x1"; do
    grep -qxF "    $line" <<<"$entry" || fail "the MSI's entry lacks $line: $entry"
done
# Add/Remove Programs shows the product's icon, which Windows Installer keeps as a file of its own
# (ARPPRODUCTICON). Windows computes the entry's size as it installs; Wine writes 0 there.
products=$("$wine_run" reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r')
product_icon=$(sed -n 's/^    ProductIcon    REG_SZ    //p' <<<"$products")
[[ "$product_icon" == "C:\\windows\\Installer\\$product_code\\tavelo.ico" ]] ||
    fail "the MSI's product icon: $product_icon"
cmp "$build/src/tavelo.ico" "$prefix/drive_c/windows/Installer/$product_code/tavelo.ico" ||
    fail "the product icon is not the program's"
echo "MSI: installed $(cd "$installed" && echo *), Start-menu shortcut Tavelo.lnk, entry $product_code"
echo "$entry"

# The rebuild of the same version, installed after it, is the same product: one entry.
"$wine_run" msiexec /i "Z:${rebuilt//\//\\}" /qn || echo "msiexec /i the rebuilt MSI returned $?"
[ "$(entries)" = 1 ] || fail "after the rebuilt MSI, $(entries) Add/Remove entries"
"$wine_run" reg query "$product_key" >/dev/null 2>&1 || fail "the rebuilt MSI removed the entry"
# setup.exe does not install over the MSI's installation: refused silently with an error code.
status=0
"$wine_run" "$setup" /S || status=$?
WINEPREFIX=$prefix wineserver --wait
[ "$status" != 0 ] || fail "setup.exe /S installed over the MSI's installation"
! "$wine_run" reg query "$key" >/dev/null 2>&1 || fail "the refused setup.exe wrote its entry"
[ "$(entries)" = 1 ] || fail "after the refused setup.exe, $(entries) Add/Remove entries"
echo "setup.exe /S refused over the MSI: exit $status, $(entries) entry"

# A later version from the same source, with the same upgrade code, replaces this one: one entry
# left, the later one's.
later=$work/later
mkdir -p "$later"
cp "$build/packaging/windows/msi/"* "$later/"
later_code=$(cmake -D TAVELO_MSI_VERSION=99.0.0 -P "$source/packaging/windows/product_code.cmake" | tr -d '{}')
(cd "$later" && wixl -a x64 -D Version=99.0.0 -D ProductCode="$later_code" -D Program=tavelo.exe \
    -D Licence=COPYING.txt \
    -D Icon=tavelo.ico -o tavelo-later.msi "$source/packaging/windows/tavelo.wxs")
cmake -D MSI="$later/tavelo-later.msi" -D MSIBUILD="$(command -v msibuild)" -D MSIINFO="$(command -v msiinfo)" \
    -D FILE_VERSION="$exe_version" -P "$source/packaging/windows/msi_fixup.cmake"
[ "$(property "$later/tavelo-later.msi" UpgradeCode)" = "$upgrade_code" ] ||
    fail "a later MSI has another UpgradeCode"
"$wine_run" msiexec /i "Z:${later//\//\\}\\tavelo-later.msi" /qn DESKTOPSHORTCUT=1 ||
    fail "msiexec /i the later MSI DESKTOPSHORTCUT=1"
WINEPREFIX=$prefix wineserver --wait
if "$wine_run" reg query "$product_key" >/dev/null 2>&1; then
    fail "the later version left version $version installed"
fi
later_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$(property "$later/tavelo-later.msi" ProductCode)"
entry=$("$wine_run" reg query "$later_key" 2>/dev/null | tr -d '\r')
grep -q 'DisplayVersion    REG_SZ    99.0.0' <<<"$entry" || fail "the later version is not installed"
[ -f "$installed/tavelo.exe" ] || fail "the upgrade removed the program"
[ -f "$desktop_shortcut" ] || fail "DESKTOPSHORTCUT=1 made no desktop shortcut: $(find "$prefix/drive_c/users" -name '*.lnk')"
grep -qF 'C:\Program Files\Tavelo\tavelo.exe' <<<"$(strings "$desktop_shortcut")" ||
    fail "the MSI's desktop shortcut does not open tavelo.exe"
echo "MSI: version 99.0.0 replaced $version"
echo "$entry"

# Removed silently, the MSI leaves nothing.
"$wine_run" msiexec /x "Z:${later//\//\\}\\tavelo-later.msi" /qn || fail "msiexec /x /qn"
WINEPREFIX=$prefix wineserver --wait
product_key=$later_key
expect_nothing_left "MSI removal"
echo "MSI removed: nothing left in Program Files, the Start menu or the registry"
