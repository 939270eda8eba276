#!/usr/bin/env bash
# cmake --install of a built tree puts the program, its desktop entry, its icon and its AppStream
# metainfo where a desktop finds them, and the freedesktop validators accept both files.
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

rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/usr" >"$work/install.log" || {
    cat "$work/install.log" >&2
    fail "cmake --install"
}
root=$work/usr

for file in bin/tavelo share/applications/$id.desktop \
    share/icons/hicolor/32x32/apps/$id.png share/metainfo/$id.metainfo.xml; do
    [ -f "$root/$file" ] || fail "$file is not installed"
done
[ -x "$root/bin/tavelo" ] || fail "bin/tavelo is not executable"
# Nothing else: no test, tool or library of the build comes along.
extra=$(cd "$root" && find . -type f | sort | grep -v -x -e ./bin/tavelo \
    -e "./share/applications/$id.desktop" -e "./share/icons/hicolor/32x32/apps/$id.png" \
    -e "./share/metainfo/$id.metainfo.xml" || true)
[ -z "$extra" ] || fail "unexpected files installed: $extra"

desktop=$root/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = Tavelo ] || fail "Name is '$(entry Name)'"
[ "$(entry Categories)" = "Education;" ] || fail "Categories is '$(entry Categories)'"
[ "$(entry Exec)" = tavelo ] || fail "Exec is '$(entry Exec)'"
[ "$(entry Icon)" = $id ] || fail "Icon is '$(entry Icon)', the icon is $id.png"
[ -n "$(entry Comment)" ] || fail "no Comment"

appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
    "$root/share/metainfo/$id.metainfo.xml" || fail "the metainfo does not launch $id.desktop"
# The newest release listed first, and it is the version being installed.
newest=$(grep -o '<release version="[^"]*"' "$root/share/metainfo/$id.metainfo.xml" | head -n 1)
[ "$newest" = "<release version=\"$version\"" ] ||
    fail "the metainfo's newest release is $newest, the project is at $version"

# The icon is the 32 x 32 picture, with its transparent corners.
icon=$root/share/icons/hicolor/32x32/apps/$id.png
description=$(file -b "$icon")
case "$description" in
"PNG image data, 32 x 32, 8-bit/color RGBA"*) ;;
*) fail "icon: $description" ;;
esac

echo "installed: $(cd "$root" && find . -type f | sort | tr '\n' ' ')"
echo "desktop-file-validate and appstreamcli validate --no-net: accepted"
