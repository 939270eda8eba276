#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows packages from a cross-built tree, under Wine in a Wine prefix of their own, and by
# the MSI's tables where Windows is stricter than Wine:
# - the program: GUI subsystem, no DLL of its own beside it, its version, its manifest and its
#   icon at six sizes; the same bytes in the archive, the NSIS installer and the MSI; the version
#   resources' authors and copyright line;
# - the MSI's tables: a ProductCode of each build's own, a major upgrade that takes in the same
#   version and refuses an older one, the secure public properties, the summary and the database
#   in code page 1252, read as bytes;
# - the NSIS installer, run silently: the program in Program Files, one Start-menu shortcut, no
#   desktop shortcut unless asked, the .tavelo type, a complete Add/Remove Programs entry, a log
#   in a folder it makes, an older version refused; the choices (folder, desktop shortcut, web
#   address) kept by a later /S; Uninstall.exe /S and the quiet uninstall command return once it
#   is gone;
# - the MSI, installed and removed with msiexec /qn, as schools deploy it: the same, then a
#   rebuild of the same version and a later version each replace the one before, keeping the
#   choices, and the first is refused over the later one; removing it leaves nothing.
# The exit codes of every run are printed at the end.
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

# SHA256SUMS, as tools/setup windows writes it beside the packages in dist/: it names the three,
# each verifies, and a package changed by one byte no longer does.
sums=$work/sums
mkdir -p "$sums"
cp "$setup" "$zip" "$msi" "$sums/"
bash "$source/tools/checksums" "$sums" >/dev/null
named=$(awk '{ print $2 }' "$sums/SHA256SUMS" | sort | xargs)
[ "$named" = "$(cd "$sums" && ls tavelo-* | sort | xargs)" ] || fail "SHA256SUMS names $named"
(cd "$sums" && sha256sum -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS"
printf x >>"$sums/$(basename "$msi")"
! (cd "$sums" && sha256sum -c --quiet SHA256SUMS >/dev/null 2>&1) || fail "SHA256SUMS took a changed MSI"
echo "SHA256SUMS: $named verified by sha256sum -c"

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

# The version resources in French, with the authors and a copyright line: what Explorer's
# properties and inventory tools show, read as the UTF-16 Windows reads.
version_texts() { wrestool -x --raw -t 16 "$1" | /usr/bin/python3 -c '
import re, sys
print(re.sub("\0+", "|", sys.stdin.buffer.read().decode("utf-16-le", "replace")))'; }
copyright="© 2026 Les auteurs de Tavelo. Licence GPL-3.0-or-later."
for file in "$exe" "$setup"; do
    texts=$(version_texts "$file")
    for part in "LegalCopyright|$copyright|" "CompanyName|Les auteurs de Tavelo|" "ProductName|Tavelo|"; do
        grep -qF -- "$part" <<<"$texts" || fail "$(basename "$file")'s version resource lacks $part: $texts"
    done
done
setup_version=$(wrestool -x --raw -t 16 "$setup" | strings -el | xargs)
for part in "ProductVersion $version" "FileVersion $version" 040c; do
    grep -qi -- "$part" <<<"$setup_version" || fail "setup.exe's version resource lacks $part: $setup_version"
done
# No licence page: makensis keeps only the dialogs of the pages it shows, and the licence page's
# is dialog 102.
setup_resources=$(wrestool -l "$setup")
grep -q -- '--type=5 --name=103 ' <<<"$setup_resources" || fail "setup.exe has no folder page: $setup_resources"
! grep -q -- '--type=5 --name=102 ' <<<"$setup_resources" || fail "setup.exe has a licence page"
echo "tavelo.exe and setup.exe: version resources with '$copyright'; setup.exe has no licence page"

# The MSI's tables, as Windows Installer reads them, where Wine's is laxer.
property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }
while IFS='|' read -r name value; do
    [ "$(property "$msi" "$name")" = "$value" ] || fail "the MSI's $name is '$(property "$msi" "$name")', not '$value'"
done <<VALUES
ProductVersion|$version
Manufacturer|Les auteurs de Tavelo
ProductLanguage|1036
ALLUSERS|1
ARPNOREPAIR|1
ARPNOMODIFY|1
ARPURLINFOABOUT|https://tavelo.org/
ARPHELPLINK|https://tavelo.org/
ARPCONTACT|tavelo@tavelo.org
DESKTOPSHORTCUT|
VALUES
upgrade_code=$(property "$msi" UpgradeCode)
grep -Eq '^\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}$' <<<"$upgrade_code" ||
    fail "the MSI's UpgradeCode: $upgrade_code"
[ -n "$(property "$msi" ARPPRODUCTICON)" ] || fail "the MSI gives Add/Remove Programs no icon"
# An elevated installation started by a user passes on only the secure properties.
secure=";$(property "$msi" SecureCustomProperties);"
for name in INSTALLDIR DESKTOPSHORTCUT WEBADDRESS WIX_UPGRADE_DETECTED WIX_DOWNGRADE_DETECTED; do
    [[ "$secure" == *";$name;"* ]] || fail "$name is not a secure property: $secure"
done
# The major upgrade takes in every version up to this one, this one included (attribute 512), so
# that a rebuild replaces it; a later one is only detected (2), and refused.
upgrades=$(msiinfo export "$msi" Upgrade | tr -d '\r' | tail -n +4 | sort)
expected_upgrades=$(printf '%s\t%s\t%s\t\t%s\t\t%s\n' \
    "$upgrade_code" "" "$version" 513 WIX_UPGRADE_DETECTED \
    "$upgrade_code" "$version" "" 2 WIX_DOWNGRADE_DETECTED | sort)
[ "$upgrades" = "$expected_upgrades" ] || fail "the MSI's Upgrade table: $upgrades"
# The summary's language, which deployment tools show, is the package's.
template=$(msiinfo suminfo "$msi" | tr -d '\r' | sed -n 's/^Template: //p')
[ "$template" = "x64;1036" ] || fail "the MSI's summary platform and language: $template"
# The summary and the database in code page 1252, read as bytes: the summary's Comments, and the
# strings of the tables, decode in 1252 to the French text (UTF-8 read in 1252 gives "Ã©").
/usr/bin/python3 - "$msi" <<'PYTHON' || fail "the MSI's code pages"
import struct, sys
import olefile
text = "Composer un repas de restauration rapide et voir son énergie"
with olefile.OleFileIO(sys.argv[1]) as package:
    summary = package.openstream("\x05SummaryInformation").read()
    (section,) = struct.unpack_from("<I", summary, 44)
    _, count = struct.unpack_from("<II", summary, section)
    found = {}
    for i in range(count):
        pid, offset = struct.unpack_from("<II", summary, section + 8 + 8 * i)
        kind, = struct.unpack_from("<H", summary, section + offset)
        if kind == 0x1E:
            length, = struct.unpack_from("<I", summary, section + offset + 4)
            found[pid] = summary[section + offset + 8 : section + offset + 8 + length].rstrip(b"\0")
        elif kind == 2:
            found[pid], = struct.unpack_from("<h", summary, section + offset + 4)
    if found.get(1) != 1252 or found.get(6, b"").decode("cp1252") != text:
        sys.exit(f"the summary: code page {found.get(1)}, Comments {found.get(6)!r}")
    streams = [package.openstream(name).read() for name in package.listdir() if name[0] != "\x05"]
    streams = [stream for stream in streams if not stream.startswith(b"MSCF")]  # the cabinet
    in_1252 = sum(text.encode("cp1252") in stream for stream in streams)
    in_utf8 = sum(text.encode("utf-8") in stream for stream in streams)
    if in_1252 == 0 or in_utf8 != 0:
        sys.exit(f"the database's strings: {in_1252} streams in 1252, {in_utf8} in UTF-8")
print(f"MSI: summary code page {found[1]}, Comments {found[6].decode('cp1252')!r}, strings in 1252")
PYTHON
[ "$(msiinfo export "$msi" _ForceCodepage | tr -d '\r' | sed -n 's/\t_ForceCodepage$//p')" = 1252 ] ||
    fail "the MSI's database code page: $(msiinfo export "$msi" _ForceCodepage)"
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
echo "MSI: ProductVersion $version, UpgradeCode $upgrade_code, summary $template, tavelo.exe $file_version"
# The entry's location is INSTALLDIR's once costing has resolved it, the remembered choices are
# taken after AppSearch has read them and before costing, and the public desktop is set before
# costing reads it: wixl, left to place them, once numbered them first of all.
step() { msiinfo export "$msi" "${2:-InstallExecuteSequence}" | tr -d '\r' | awk -F '\t' -v a="$1" '$1 == a { print $3 }'; }
for sequence in InstallExecuteSequence InstallUISequence; do
    for action in RecallInstallDir RecallDesktopShortcut RecallWebAddress DefaultDesktopShortcut; do
        [ "$(step AppSearch $sequence)" -lt "$(step $action $sequence)" ] &&
            [ "$(step $action $sequence)" -lt "$(step CostInitialize $sequence)" ] ||
            fail "$sequence: $action at '$(step $action $sequence)', AppSearch $(step AppSearch $sequence)"
    done
done
[ "$(step CostFinalize)" -lt "$(step SetInstallLocation)" ] &&
    [ "$(step SetInstallLocation)" -lt "$(step InstallInitialize)" ] &&
    [ "$(step SetCommonDesktopFolder)" -lt "$(step CostFinalize)" ] ||
    fail "the MSI's steps: SetCommonDesktopFolder $(step SetCommonDesktopFolder), CostFinalize $(step CostFinalize), SetInstallLocation $(step SetInstallLocation), InstallInitialize $(step InstallInitialize)"
# Rebuilt by the build's own rule, one version is another product: a code of its own.
rm "$msi_source"
cmake --build "$build" --target tavelo_msi >"$work/rebuild.log" 2>&1 || {
    cat "$work/rebuild.log" >&2
    fail "rebuilding the MSI"
}
product_code=$(property "$msi" ProductCode)
rebuilt_code=$(property "$msi_source" ProductCode)
[ "$rebuilt_code" != "$product_code" ] || fail "a rebuild of $version has the same ProductCode $product_code"
[ "$(property "$msi_source" UpgradeCode)" = "$upgrade_code" ] || fail "a rebuild has another UpgradeCode"
echo "MSI: rebuilt, ProductCode $rebuilt_code after $product_code"
# MSI packages of other contents, made as the build makes them: a rebuild of this version with a
# licence of its own, to tell its files from the first's, and a later version.
make_msi() { # VERSION FOLDER
    mkdir -p "$2"
    cp "$build/packaging/windows/msi/"* "$2/"
    printf 'Built in %s\n' "$2" >>"$2/COPYING.txt"
    (cd "$2" && wixl -a x64 -D Version="$1" -D Program=tavelo.exe -D Licence=COPYING.txt \
        -D Icon=tavelo.ico -o tavelo.msi "$source/packaging/windows/tavelo.wxs" 2>/dev/null)
    cmake -D MSI="$2/tavelo.msi" -D MSIBUILD="$(command -v msibuild)" -D MSIINFO="$(command -v msiinfo)" \
        -D PYTHON3=/usr/bin/python3 -D FILE_VERSION="$exe_version" \
        -P "$source/packaging/windows/msi_fixup.cmake"
}
rebuilt=$work/rebuilt
make_msi "$version" "$rebuilt"
later=$work/later
make_msi 99.0.0 "$later"
[ "$(property "$later/tavelo.msi" UpgradeCode)" = "$upgrade_code" ] || fail "a later MSI has another UpgradeCode"

export TAVELO_WINEPREFIX=$work/wine
# Without Wine's menu builder, which copies every Start-menu shortcut into the Linux desktop's
# menus, in this HOME, and notes them in the registry.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
prefix=$TAVELO_WINEPREFIX
# Runs a Windows program and prints its exit code, which the closing lines gather.
run() { # WHAT PROGRAM [ARGUMENTS...]
    local what=$1 status=0
    shift
    "$wine_run" "$@" || status=$?
    WINEPREFIX=$prefix wineserver --wait
    echo "exit code $status: $what: $*" | tee -a "$work/exit-codes.txt" >&2
    return $status
}
win() { echo "Z:${1//\//\\}"; }
# Its folder does not exist: the installer makes it.
setup_log=$work/logs/setup.log
run "setup.exe, silent, log in a missing folder" "$setup" /S "/LOG=$(win "$setup_log")"
# The Add/Remove Programs entries named Tavelo, read in the registry's own file (Windows
# Installer keeps a copy of its own entry's values elsewhere, which this leaves out).
entries() {
    WINEPREFIX=$prefix wineserver --wait
    awk '/^\[/ { arp = index($0, "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\") == 1 }
        arp && $0 == "\"DisplayName\"=\"Tavelo\"" { n++ } END { print n + 0 }' "$prefix/system.reg"
}

installed="$prefix/drive_c/Program Files/Tavelo"
chosen="$prefix/drive_c/Apps/Tavelo"
chosen_folder='C:\Apps\Tavelo'
programs="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
# Wine's Windows Installer puts ProgramMenuFolder in the user's Start menu even per machine, where
# Windows takes the all users' one.
desktop_shortcut=$prefix/drive_c/users/Public/Desktop/Tavelo.lnk
user_programs=$(echo "$prefix"/drive_c/users/"${USER:-$(id -un)}"/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs)
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavelo'
choices_key='HKLM\Software\Tavelo'
web_address=https://ecole.example/tavelo/
[ -f "$installed/tavelo.exe" ] || fail "no tavelo.exe in Program Files: $(ls "$prefix/drive_c/Program Files")"
[ "$(ls "$installed" | sort | xargs)" = "COPYING.txt Uninstall-files.exe Uninstall.exe tavelo.exe" ] ||
    fail "Program Files\\Tavelo holds: $(ls "$installed")"
cmp "$zip_exe" "$installed/tavelo.exe" || fail "the installer's tavelo.exe differs from the archive's"

# One Start-menu shortcut, as the MSI's, and no uninstall shortcut in the pupils' menu.
[ ! -e "$programs/Tavelo" ] || fail "setup.exe made a Start-menu folder: $(ls "$programs/Tavelo")"
grep -qi 'tavelo.exe' <<<"$(strings "$programs/Tavelo.lnk")" || fail "the Start-menu shortcut does not open tavelo.exe"
[ -z "$(find "$prefix/drive_c" -iname '*sinstaller*.lnk')" ] || fail "an uninstall shortcut was made"
[ ! -e "$desktop_shortcut" ] || fail "setup.exe /S made a desktop shortcut unasked"

# The Add/Remove Programs entry: each value with its type, as Windows reads it, the MSI's fields.
entry=$("$wine_run" reg query "$key" 2>/dev/null | tr -d '\r')
folder='C:\Program Files\Tavelo'
quiet="\"C:\\windows\\system32\\cmd.exe\" /c \"\"$folder\\Uninstall.exe\" /S && (if exist \"$folder\\Uninstall.exe\" del \"$folder\\Uninstall.exe\") && (if exist \"$folder\" rd \"$folder\")\""
while IFS='|' read -r name type value; do
    grep -qixF "    $name    $type    $value" <<<"$entry" || fail "the entry lacks $name $type $value: $entry"
done <<VALUES
DisplayName|REG_SZ|Tavelo
DisplayVersion|REG_SZ|$version
Publisher|REG_SZ|Les auteurs de Tavelo
URLInfoAbout|REG_SZ|https://tavelo.org/
HelpLink|REG_SZ|https://tavelo.org/
Contact|REG_SZ|tavelo@tavelo.org
DisplayIcon|REG_SZ|$folder\\tavelo.exe
InstallLocation|REG_SZ|$folder
UninstallString|REG_SZ|"$folder\\Uninstall.exe"
QuietUninstallString|REG_SZ|$quiet
NoModify|REG_DWORD|0x1
NoRepair|REG_DWORD|0x1
VALUES
# The size Windows shows, in KiB: the installed files'.
size=$(sed -n 's/^    EstimatedSize    REG_DWORD    //p' <<<"$entry")
[ -n "$size" ] || fail "the entry has no EstimatedSize DWORD: $entry"
files_kib=$(du -k --apparent-size -s "$installed" | cut -f1)
[ $((size)) -ge $((files_kib * 9 / 10)) ] && [ $((size)) -le $((files_kib * 11 / 10)) ] ||
    fail "EstimatedSize $((size)) KiB for $files_kib KiB of files"
echo "NSIS: installed $(cd "$installed" && echo *), one Start-menu shortcut, entry with DWORDs, $((size)) KiB"
echo "$entry"

# Meal files, and the choices for the next installation: the same keys as the MSI's.
expect_values() { # KEY NAME|TYPE|VALUE...
    local query=$1 found
    shift
    found=$("$wine_run" reg query "$query" 2>/dev/null | tr -d '\r')
    for value in "$@"; do
        IFS='|' read -r name type data <<<"$value"
        grep -qxF "    $name    $type    $data" <<<"$found" || fail "$query lacks $name $type $data: $found"
    done
}
expect_meal_files() { # FOLDER
    expect_values 'HKLM\Software\Classes\.tavelo' "(Default)|REG_SZ|Tavelo.Repas"
    expect_values 'HKLM\Software\Classes\Tavelo.Repas' "(Default)|REG_SZ|Repas Tavelo"
    expect_values 'HKLM\Software\Classes\Tavelo.Repas\DefaultIcon' "(Default)|REG_SZ|$1\\tavelo.exe,0"
    expect_values 'HKLM\Software\Classes\Tavelo.Repas\shell\open' "(Default)|REG_SZ|Ouvrir avec Tavelo"
    expect_values 'HKLM\Software\Classes\Tavelo.Repas\shell\open\command' \
        "(Default)|REG_SZ|\"$1\\tavelo.exe\" \"%1\""
}
expect_meal_files "$folder"
expect_values "$choices_key" "InstallDir|REG_SZ|$folder" "DesktopShortcut|REG_SZ|0"
! "$wine_run" reg query "$choices_key" /v WebAddress >/dev/null 2>&1 || fail "setup.exe wrote a WebAddress unasked"
[ -f "$setup_log" ] || fail "setup.exe /S /LOG= in a missing folder wrote no log"
log=$(iconv -f windows-1252 -t utf-8 "$setup_log" | tr -d '\r')
for line in "Tavelo $version : installation dans $folder" "Fichiers copiés dans $folder" \
    "Raccourci créé : C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Tavelo.lnk" \
    "Type de fichier .tavelo enregistré" \
    "Entrée d'Ajout/Suppression de programmes écrite : $key" "Installation terminée"; do
    grep -qixF "$line" <<<"$log" || fail "the log lacks '$line': $log"
done
echo "NSIS: the .tavelo type, the choices in $choices_key, no desktop shortcut, log of $(wc -l <<<"$log") lines"

# The MSI does not install over the NSIS installation.
status=0
run "the MSI over setup.exe's installation" msiexec /i "$(win "$msi")" /qn || status=$?
[ "$status" != 0 ] || fail "the MSI installed over the NSIS installation"
[ "$(entries)" = 1 ] || fail "after the refused MSI, $(entries) Add/Remove entries"
! "$wine_run" reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code" >/dev/null 2>&1 ||
    fail "the refused MSI has an Add/Remove entry"
echo "MSI refused over the NSIS installation: exit $status, $(entries) entry"

# Nor does an older setup.exe over a later version: here the entry says 99.0.0 is installed.
"$wine_run" reg add "$key" /v DisplayVersion /d 99.0.0 /f >/dev/null
status=0
run "setup.exe over a later version" "$setup" /S "/LOG=$(win "$setup_log")" || status=$?
[ "$status" = 2 ] || fail "setup.exe over version 99.0.0 returned $status"
grep -qF "Refusé : Tavelo 99.0.0, plus récent, est déjà installé." <<<"$(iconv -f windows-1252 -t utf-8 "$setup_log")" ||
    fail "the log does not say why setup.exe was refused: $(iconv -f windows-1252 -t utf-8 "$setup_log")"
expect_values "$key" "DisplayVersion|REG_SZ|99.0.0"
"$wine_run" reg add "$key" /v DisplayVersion /d "$version" /f >/dev/null
echo "setup.exe refused over a later version: exit $status"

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

# A meal file opened as a double-click opens it: through the shell's "start", which follows the
# registered type to its command, Tavelo starts with the file named and shows its window.
meal_file="$prefix/drive_c/users/Public/repas de la classe.tavelo"
printf 'Tavelo repas 1\nhamburger\n' >"$meal_file"
/usr/bin/python3 "$source/tests/with_display.py" bash -c '
    "$1" start "C:\\users\\Public\\repas de la classe.tavelo" &
    for _ in $(seq 100); do
        if xwininfo -root -tree | grep -Eq "tavelo\.exe.\) +[0-9]{3,}x[0-9]{3,}"; then
            started=$(ps -eo args | grep -F "tavelo.exe" | grep -F "repas de la classe.tavelo" || true)
            WINEPREFIX=$2 wineserver -k
            [ -n "$started" ] && exit 0
            echo "Tavelo showed a window, not started with the meal file: $(ps -eo args | grep -F tavelo.exe)" >&2
            exit 1
        fi
        sleep 0.2
    done
    WINEPREFIX=$2 wineserver -k
    exit 1' starts "$wine_run" "$prefix" || fail "start repas de la classe.tavelo did not open Tavelo with the file"
echo "start repas de la classe.tavelo: Tavelo started with the file and showed its window"
WINEPREFIX=$prefix wineserver --wait
rm -f "$meal_file"

# What Tavelo may have left: in the folders, the Start menu, and the registry, asked with reg and
# read in the registry's own files.
pending_for() { # WINDOWS_FOLDER
    local folder=${1//\\/\\\\}
    echo "\\\\??\\\\$folder\\\\Uninstall.exe\\0\\0\\\\??\\\\$folder\\\\\\0\\0"
}
pending=$(pending_for 'C:\Program Files\Tavelo')
expect_nothing_left() {
    local after=$1 query left
    [ ! -e "$installed" ] || fail "$after: left in Program Files: $(ls -A "$installed")"
    [ ! -e "$chosen" ] || fail "$after: left in $chosen_folder: $(ls -A "$chosen")"
    [ ! -e "$programs/Tavelo.lnk" ] && [ ! -e "$user_programs/Tavelo.lnk" ] ||
        fail "$after: the Start-menu shortcut is left"
    [ ! -e "$desktop_shortcut" ] || fail "$after: the desktop shortcut is left"
    for query in "$key" "$choices_key" 'HKCU\Software\Tavelo' 'HKLM\Software\Classes\.tavelo' \
        'HKLM\Software\Classes\Tavelo.Repas' ${product_key:+"$product_key"}; do
        if "$wine_run" reg query "$query" >/dev/null 2>&1; then
            fail "$after: the registry key $query is left"
        fi
    done
    WINEPREFIX=$prefix wineserver --wait
    # Where Uninstall.exe could not move itself out, it asked Windows to delete it and the folder
    # at the next start, whatever deletes them before: that request names them.
    left=$(grep -i -H tavelo "$prefix/system.reg" "$prefix/user.reg" |
        grep -vxF "$prefix/system.reg:\"PendingFileRenameOperations\"=str(7):\"$pending\"" || true)
    [ -z "$left" ] || fail "$after: the registry still names Tavelo: $left"
}

# The quiet uninstall command from the entry, run as a deployment tool runs it, from a batch file,
# which waits for it: once it returns, everything is gone, without waiting for Wine to end.
printf '%s\r\n' '@echo off' "$quiet" >"$work/uninstall.bat"
"$wine_run" cmd /c "$(win "$work/uninstall.bat")" || fail "the quiet uninstall command returned $?"
[ ! -e "$installed" ] || fail "the quiet uninstall returned before it was done: $(ls -A "$installed")"
expect_nothing_left "NSIS uninstall"
echo "NSIS uninstalled by $quiet: nothing left in Program Files, the Start menu or the registry"
echo "  in the temporary folders: $(find "$prefix/drive_c" -ipath '*temp*' -type f -newer "$setup" |
    sed "s|^$prefix/drive_c/||" | tr '\n' ';')"

# The choices are kept: installed into a folder of its own with the desktop shortcut and the
# address, then again with /S alone, as an upgrade runs.
run "setup.exe with choices" "$setup" /S /DESKTOPSHORTCUT=1 "/WEBADDRESS=$web_address" "/D=$chosen_folder"
[ -f "$chosen/tavelo.exe" ] || fail "setup.exe /D=$chosen_folder installed nothing there"
[ -f "$desktop_shortcut" ] || fail "setup.exe /DESKTOPSHORTCUT=1 made no desktop shortcut"
run "setup.exe again, without options" "$setup" /S
[ ! -e "$installed" ] || fail "setup.exe /S, run again, installed into Program Files"
[ -f "$chosen/tavelo.exe" ] && [ -f "$desktop_shortcut" ] ||
    fail "setup.exe /S, run again, lost the folder or the desktop shortcut"
grep -qF "$chosen_folder\\tavelo.exe" <<<"$(strings "$desktop_shortcut")" ||
    fail "the desktop shortcut does not open $chosen_folder\\tavelo.exe"
expect_values "$choices_key" "InstallDir|REG_SZ|$chosen_folder" "DesktopShortcut|REG_SZ|1" \
    "WebAddress|REG_SZ|$web_address"
expect_meal_files "$chosen_folder"
# Taken off when asked.
run "setup.exe without the desktop shortcut" "$setup" /S /DESKTOPSHORTCUT=0
[ ! -e "$desktop_shortcut" ] || fail "setup.exe /S /DESKTOPSHORTCUT=0 left the desktop shortcut"
expect_values "$choices_key" "DesktopShortcut|REG_SZ|0" "WebAddress|REG_SZ|$web_address"
echo "NSIS: $chosen_folder, the desktop shortcut and $web_address kept by /S alone; /DESKTOPSHORTCUT=0 took it off"

# Uninstall.exe /S returns once the program, its shortcuts and its keys are gone. Wine does not let
# a running program be moved (error 32, where Windows lets it be renamed), so Uninstall.exe
# itself stays in the folder, to be deleted when Windows starts again; the quiet command above
# deletes it.
run "Uninstall.exe, silent" "$chosen/Uninstall.exe" /S || fail "Uninstall.exe /S failed"
left=$(ls -A "$chosen" 2>/dev/null || true)
[ -z "$left" ] || [ "$left" = Uninstall.exe ] || fail "Uninstall.exe /S returned before it was done: $left"
rm -rf "$chosen"
pending+=$(pending_for "$chosen_folder")
expect_nothing_left "Uninstall.exe /S"
echo "NSIS: Uninstall.exe /S returned with nothing left but '${left:-nothing}'"

# The MSI, installed silently per machine, with no property.
run "the MSI" msiexec /i "$(win "$msi")" /qn || fail "msiexec /i $msi /qn"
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
    "Publisher    REG_SZ    Les auteurs de Tavelo" "InstallLocation    REG_SZ    $folder\\" \
    "URLInfoAbout    REG_SZ    https://tavelo.org/" "HelpLink    REG_SZ    https://tavelo.org/" \
    "Contact    REG_SZ    tavelo@tavelo.org" \
    "NoModify    REG_DWORD    0x1" "NoRepair    REG_DWORD    0x1"; do
    grep -qxF "    $line" <<<"$entry" || fail "the MSI's entry lacks $line: $entry"
done
expect_meal_files "$folder"
expect_values "$choices_key" "InstallDir|REG_SZ|$folder\\" "DesktopShortcut|REG_SZ|0"
! "$wine_run" reg query "$choices_key" /v WebAddress >/dev/null 2>&1 || fail "the MSI wrote a WebAddress unasked"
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
# setup.exe does not install over the MSI's installation: refused silently with an error code.
status=0
run "setup.exe over the MSI's installation" "$setup" /S || status=$?
[ "$status" = 2 ] || fail "setup.exe /S over the MSI's installation returned $status"
! "$wine_run" reg query "$key" >/dev/null 2>&1 || fail "the refused setup.exe wrote its entry"
[ "$(entries)" = 1 ] || fail "after the refused setup.exe, $(entries) Add/Remove entries"
echo "setup.exe /S refused over the MSI: exit $status, $(entries) entry"
run "removing the MSI" msiexec /x "$(win "$msi")" /qn || fail "msiexec /x /qn"
expect_nothing_left "MSI removal"

# With the choices, then the rebuild of the same version without them, then a later version: each
# replaces the one before, in the same folder, with the desktop shortcut and the address.
run "the MSI with choices" msiexec /i "$(win "$msi")" /qn "INSTALLDIR=$chosen_folder\\" DESKTOPSHORTCUT=1 \
    "WEBADDRESS=$web_address" || fail "msiexec /i with INSTALLDIR, DESKTOPSHORTCUT and WEBADDRESS"
[ -f "$chosen/tavelo.exe" ] || fail "INSTALLDIR=$chosen_folder installed nothing there: $(find "$prefix/drive_c" -name tavelo.exe)"
[ -f "$desktop_shortcut" ] || fail "DESKTOPSHORTCUT=1 made no desktop shortcut: $(find "$prefix/drive_c/users" -name '*.lnk')"
expect_values "$choices_key" "InstallDir|REG_SZ|$chosen_folder\\" "DesktopShortcut|REG_SZ|1" \
    "WebAddress|REG_SZ|$web_address"
for replacement in "$version|$rebuilt" "99.0.0|$later"; do
    IFS='|' read -r replacement_version replacement_folder <<<"$replacement"
    replacement_code=$(property "$replacement_folder/tavelo.msi" ProductCode)
    run "MSI $replacement_version ($replacement_code), without properties" \
        msiexec /i "$(win "$replacement_folder/tavelo.msi")" /qn ||
        fail "msiexec /i the MSI of $replacement_folder"
    [ "$(entries)" = 1 ] || fail "after $replacement_folder, $(entries) Add/Remove entries"
    product_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$replacement_code"
    expect_values "$product_key" "DisplayVersion|REG_SZ|$replacement_version"
    [ ! -e "$installed" ] || fail "$replacement_folder went into Program Files"
    cmp "$replacement_folder/COPYING.txt" "$chosen/COPYING.txt" ||
        fail "$chosen_folder does not hold the files of $replacement_folder"
    [ -f "$desktop_shortcut" ] || fail "$replacement_folder took the desktop shortcut off"
    expect_values "$choices_key" "InstallDir|REG_SZ|$chosen_folder\\" "DesktopShortcut|REG_SZ|1" \
        "WebAddress|REG_SZ|$web_address"
    expect_meal_files "$chosen_folder"
    echo "MSI $replacement_version replaced the one before in $chosen_folder, choices kept"
done
# An older version, the first package, is refused over the later one, which stays.
status=0
run "MSI $version over 99.0.0" msiexec /i "$(win "$msi")" /qn || status=$?
[ "$status" != 0 ] || fail "MSI $version installed over 99.0.0"
[ "$(entries)" = 1 ] || fail "after the refused older MSI, $(entries) Add/Remove entries"
expect_values "$product_key" "DisplayVersion|REG_SZ|99.0.0"
echo "MSI $version refused over 99.0.0: exit $status"

# Removed silently, the MSI leaves nothing, the choices' key and the file type included.
run "removing MSI 99.0.0" msiexec /x "$(win "$later/tavelo.msi")" /qn || fail "msiexec /x /qn"
expect_nothing_left "MSI removal"
echo "MSI removed: nothing left in the folders, the Start menu or the registry"
echo "Exit codes:"
cat "$work/exit-codes.txt"
