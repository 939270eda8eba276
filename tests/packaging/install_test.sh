#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install of a built tree puts the program, its desktop entry, its meal file's type, its
# icons, its AppStream metainfo and its manual page where a desktop finds them; the freedesktop
# validators accept the entry and the metainfo, the desktop's own look-up (xdg-mime) gives a meal
# file its type and Tavelo as its program, and appstreamcli compose makes a catalogue entry with
# the icon.
#   install_test.sh BUILD_DIR WORK_DIR VERSION
set -euo pipefail
build=$1
work=$2
version=$3
id=org.tavelo.Tavelo

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
need() {
    command -v "$1" >/dev/null || fail "$1 is missing: install the Debian package $2"
}
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need file file
need man man-db
need xdg-mime xdg-utils
need update-mime-database shared-mime-info
need gio libglib2.0-bin
[ -x /usr/libexec/appstreamcli-compose ] ||
    fail "appstreamcli compose is missing: install the Debian package appstream-compose"

rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/usr" >"$work/install.log" || {
    cat "$work/install.log" >&2
    fail "cmake --install"
}
root=$work/usr

sizes=(16 24 32 48 64 128 256)
files=(bin/tavelo "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
    "share/mime/packages/$id.xml" share/man/man1/tavelo.1 "share/icons/hicolor/scalable/apps/$id.svg")
for size in "${sizes[@]}"; do
    files+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
for file in "${files[@]}"; do
    [ -f "$root/$file" ] || fail "$file is not installed"
done
[ -x "$root/bin/tavelo" ] || fail "bin/tavelo is not executable"
# Nothing else: no test, tool or library of the build comes along.
extra=$(cd "$root" && find . -type f | sed 's|^\./||' | sort |
    grep -v -x -F "$(printf '%s\n' "${files[@]}")" || true)
[ -z "$extra" ] || fail "unexpected files installed: $extra"

desktop=$root/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = Tavelo ] || fail "Name is '$(entry Name)'"
[ "$(entry Categories)" = "Education;" ] || fail "Categories is '$(entry Categories)'"
[ "$(entry Exec)" = "tavelo %f" ] || fail "Exec is '$(entry Exec)', not 'tavelo %f'"
[ "$(entry MimeType)" = "application/x-tavelo-repas;" ] || fail "MimeType is '$(entry MimeType)'"
[ "$(entry Icon)" = $id ] || fail "Icon is '$(entry Icon)', the icons are $id.png and .svg"
[ -n "$(entry Comment)" ] || fail "no Comment"

metainfo=$root/share/metainfo/$id.metainfo.xml
# The one note left is about the capital letters of the id, which desktops match with the
# desktop entry's file name and the window's app id and so cannot change.
validated=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) ||
    fail "appstreamcli validate: $validated"
notes=$(echo "$validated" | grep -E '^[EWIP]: ' || true)
grep -q -x -E "P: $id:[0-9]+: cid-contains-uppercase-letter $id" <<<"$notes" &&
    [ "$(echo "$notes" | wc -l)" -eq 1 ] ||
    fail "appstreamcli validate --pedantic: $validated"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
# The newest release listed first, and it is the version being installed.
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1)
[ "$newest" = "<release version=\"$version\"" ] ||
    fail "the metainfo's newest release is $newest, the project is at $version"

# A meal file, as the desktop sees it once the type is indexed: GNOME's look-up (gio, through
# xdg-mime) in the installed prefix alone, by the name whatever the text, and by the first line
# whatever the name. The default
# program for the type is the one desktop entry that names it.
mime=$work/mime
mkdir -p "$mime/data" "$mime/config" "$mime/files"
cp -r "$root/share/mime" "$mime/data/"
update-mime-database "$mime/data/mime" || fail "update-mime-database"
printf 'Tavelo repas 1\nhamburger\nMOINS: Frite petite\n' >"$mime/files/repas.tavelo"
printf 'hamburger\n' >"$mime/files/Repas du lundi.TAVELO"
printf 'Tavelo repas 1\nhamburger\n' >"$mime/files/sans-nom"
in_prefix() {
    env -u XDG_DATA_DIRS XDG_DATA_HOME="$mime/data" XDG_DATA_DIRS="$root/share:$mime/data" \
        XDG_CONFIG_HOME="$mime/config" XDG_CURRENT_DESKTOP=GNOME "$@"
}
for file in repas.tavelo "Repas du lundi.TAVELO" sans-nom; do
    type=$(in_prefix xdg-mime query filetype "$mime/files/$file" 2>&1) ||
        fail "xdg-mime query filetype $file: $type"
    [ "$type" = application/x-tavelo-repas ] || fail "xdg-mime gives $file the type '$type'"
done
printf 'hamburger\n' >"$mime/files/liste.txt"
type=$(in_prefix xdg-mime query filetype "$mime/files/liste.txt")
[ "$type" = text/plain ] || fail "a text file is '$type', as if it were a meal"
default=$(in_prefix xdg-mime query default application/x-tavelo-repas)
[ "$default" = "$id.desktop" ] || fail "the meal's program is '$default', not $id.desktop"

# The icons are the picture at each size, with its transparent corners; the SVG is a document.
for size in "${sizes[@]}"; do
    icon=$root/share/icons/hicolor/${size}x$size/apps/$id.png
    case "$(file -b "$icon")" in
    "PNG image data, $size x $size, 8-bit/color RGBA"*) ;;
    *) fail "${size}x$size icon: $(file -b "$icon")" ;;
    esac
done
case "$(file -b "$root/share/icons/hicolor/scalable/apps/$id.svg")" in
"SVG Scalable Vector Graphics image"*) ;;
*) fail "scalable icon: $(file -b "$root/share/icons/hicolor/scalable/apps/$id.svg")" ;;
esac

# What a distribution's catalogue would hold: the program, with its icon.
composed=$(appstreamcli compose --no-net --no-color --print-report=full \
    --result-root="$work/compose" --origin=tavelo "$work" 2>&1) ||
    fail "appstreamcli compose: $composed"
echo "appstreamcli compose: $composed"
catalogue=$work/compose/usr/share/swcatalog/xml/tavelo.xml.gz
[ -f "$catalogue" ] || fail "appstreamcli compose wrote no catalogue: $composed"
grep -q -E '^(E|W): ' <<<"$composed" && fail "appstreamcli compose reported issues"
entry_xml=$(zcat "$catalogue")
grep -q "<id>$id</id>" <<<"$entry_xml" || fail "the catalogue lacks $id: $entry_xml"
for size in 64 128; do
    grep -q "<icon type=\"cached\" width=\"$size\" height=\"$size\">$id.png</icon>" <<<"$entry_xml" ||
        fail "the catalogue entry has no ${size}x$size icon"
    [ -f "$work/compose/usr/share/swcatalog/icons/tavelo/${size}x$size/$id.png" ] ||
        fail "compose exported no ${size}x$size icon"
done
grep -q '<project_license>GPL-3.0-or-later</project_license>' <<<"$entry_xml" ||
    fail "the catalogue entry has no licence"

# The manual page reads without a warning from groff.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$root/share/man/man1/tavelo.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man --warnings: $warnings"
page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/share/man/man1/tavelo.1" 2>/dev/null)
for section in NOM SYNOPSIS DESCRIPTION OPTIONS ENVIRONNEMENT "VOIR AUSSI"; do
    grep -q -x "$section" <<<"$page" || fail "the manual page has no section $section"
done
for word in --help --version LC_NUMERIC QT_SCALE_FACTOR; do
    grep -q -e "$word" <<<"$page" || fail "the manual page does not name $word"
done

echo "installed: $(cd "$root" && find . -type f | sort | tr '\n' ' ')"
echo "desktop-file-validate, appstreamcli validate --pedantic, compose and man: accepted"
