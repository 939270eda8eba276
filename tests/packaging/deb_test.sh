#!/usr/bin/env bash
# cpack -G DEB makes tavelo_<version>_amd64.deb from a built tree: the installed files under /usr,
# and dependencies on the libraries the program links, as dpkg-shlibdeps finds them, and on the
# fonts and the Qt platform plugins it needs at run time.
#   deb_test.sh BUILD_DIR WORK_DIR VERSION
set -euo pipefail
build=$1
work=$2
version=$3
id=org.tavelo.Tavelo
deb=$work/tavelo_${version}_amd64.deb

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
(cd "$build" && cpack -G DEB -B "$work") >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB"
}
[ -f "$deb" ] || fail "no $deb; made: $(ls "$work")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tavelo ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is $(field Architecture)"
depends=$(field Depends)
# One name a line, without versions.
names=$(echo "$depends" | tr ',' '\n' | sed 's/(.*)//; s/ //g' | sort -u)
for needed in fonts-liberation qt6-qpa-plugins libqt6widgets6 libqt6gui6 libqt6core6 libxcb1 \
    libc6 libstdc++6; do
    echo "$names" | grep -q -x "$needed" || fail "Depends lacks $needed: $depends"
done
# dpkg-shlibdeps gives versions; a hand-written list would not.
echo "$depends" | grep -q 'libqt6widgets6 (>= 6' || fail "Depends did not come from dpkg-shlibdeps: $depends"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort)
expected=$(printf '%s\n' ./usr/bin/tavelo "./usr/share/applications/$id.desktop" \
    "./usr/share/icons/hicolor/32x32/apps/$id.png" "./usr/share/metainfo/$id.metainfo.xml" | sort)
[ "$contents" = "$expected" ] || fail "contents:
$contents"

dpkg-deb -x "$deb" "$work/root"
binary=$work/root/usr/bin/tavelo
kind=$(file -b "$binary")
case "$kind" in
"ELF 64-bit LSB pie executable, x86-64,"*", stripped") ;;
*) fail "the packaged binary is: $kind" ;;
esac

echo "$(basename "$deb"): Depends: $depends"
echo "contents: $(echo "$contents" | tr '\n' ' ')"
