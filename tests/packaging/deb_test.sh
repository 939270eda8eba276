#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# dpkg-buildpackage -us -uc -b makes tavelo_<version>-1_<arch>.deb from a copy of the source tree,
# and nothing in the package names the directory it was built in. The package holds what the
# build installs plus Debian's copyright and changelog, depends on the libraries the program
# links, on the very Qt it was built with (it uses Qt's private API) and on the fonts, Qt platform
# plugins and Qt translations it needs at run time, recommends Qt's Wayland plugin, passes
# hardening-check, and lintian --pedantic has nothing to say about it or its source package.
#   deb_test.sh SOURCE_DIR WORK_DIR VERSION
# The project's test run has run the tests already, so the builds here skip them (nocheck).
set -euo pipefail
source_dir=$1
work=$2
version=$3
id=org.tavelo.Tavelo
arch=$(dpkg --print-architecture)
deb_name=tavelo_${version}-1_${arch}.deb

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
need() {
    command -v "$1" >/dev/null || fail "$1 is missing: install the Debian package $2"
}
need dpkg-buildpackage dpkg-dev
need dh debhelper
need lintian lintian
need hardening-check devscripts
need objcopy binutils

rm -rf "$work"
mkdir -p "$work"

# The tree as a source package would have it: no version control, no build directories, nothing
# an earlier dpkg-buildpackage left in debian/.
copy_tree() {
    mkdir -p "$1"
    tar -C "$source_dir" --exclude=./.git --exclude='./build*' --exclude=./dist --exclude='./obj-*' \
        --exclude=./debian/.debhelper --exclude=./debian/debhelper-build-stamp \
        --exclude=./debian/files --exclude='./debian/*.substvars' --exclude=./debian/tavelo \
        --exclude=./debian/tavelo-dbgsym --exclude=./debian/tmp -cf - . | tar -C "$1" -xf -
}

# A directory named so that no path of the system or of the build's tools could hold its name:
# found in the package, it was left there by the build.
first=$work/a/tavelo-$version
copy_tree "$first"

# The source package, from an orig tarball of the tree without debian/.
tar -C "$work/a" --exclude="tavelo-$version/debian" --sort=name --owner=0 --group=0 \
    --numeric-owner --mtime=@0 -cJf "$work/a/tavelo_$version.orig.tar.xz" "tavelo-$version"
(cd "$work/a" && dpkg-source -b "tavelo-$version") >"$work/source.log" 2>&1 || {
    cat "$work/source.log" >&2
    fail "dpkg-source -b"
}

# A build among the other tests, which run side by side with it: theirs is the CPU first.
jobs=$(nproc)
(cd "$first" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" DEB_BUILD_PROFILES=nocheck \
    nice -n 10 dpkg-buildpackage -us -uc -b) >"$first.log" 2>&1 || {
    tail -n 60 "$first.log" >&2
    fail "dpkg-buildpackage -us -uc -b in $first (log: $first.log)"
}
deb=$work/a/$deb_name
[ -f "$deb" ] || fail "no $deb; made: $(ls "$work/a")"
# SHA256SUMS beside it, as tools/checksums writes it where the package was made.
bash "$source_dir/tools/checksums" "$work/a" >/dev/null
(cd "$work/a" && sha256sum -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS beside $deb_name"
grep -q " $deb_name\$" "$work/a/SHA256SUMS" || fail "SHA256SUMS does not name $deb_name"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tavelo ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version-1" ] || fail "Version is $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is $(field Architecture)"
depends=$(field Depends)
# One name a line, without versions.
names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | sort -u)
for needed in fonts-liberation qt6-qpa-plugins qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 libxcb1 \
    libqt6printsupport6 libc6 libstdc++6; do
    grep -q -x "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done
# The program chooses Wayland only where it runs; it does not pull it in.
! grep -q -x qt6-wayland <<<"$names" || fail "Depends names qt6-wayland: $depends"
# but recommends it, for a Wayland session without XWayland.
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends is: $(field Recommends)"
# Qt's private API: the Qt installed here, as its own package's version says, exactly.
qt_version=$(dpkg-query -W -f='${Version}' libqt6core6 | sed 's/^[0-9]*://; s/[+~-].*//')
grep -q -F "qt6-base-abi (= $qt_version)" <<<"$depends" ||
    fail "Depends lacks qt6-base-abi (= $qt_version): $depends"
# dpkg-shlibdeps gives versions; a hand-written list would not.
grep -q 'libqt6widgets6 (>= 6' <<<"$depends" || fail "Depends did not come from dpkg-shlibdeps: $depends"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort)
expected=$(
    printf '%s\n' ./usr/bin/tavelo "./usr/share/applications/$id.desktop" \
        "./usr/share/metainfo/$id.metainfo.xml" "./usr/share/mime/packages/$id.xml" \
        ./usr/share/man/man1/tavelo.1.gz \
        ./usr/share/doc/tavelo/copyright ./usr/share/doc/tavelo/changelog.Debian.gz \
        ./usr/share/lintian/overrides/tavelo \
        "./usr/share/icons/hicolor/scalable/apps/$id.svg"
    for size in 16 24 32 48 64 128 256; do
        echo "./usr/share/icons/hicolor/${size}x$size/apps/$id.png"
    done | sort
)
[ "$contents" = "$(echo "$expected" | sort)" ] || fail "contents:
$contents"

dpkg-deb -x "$deb" "$work/root"
binary=$work/root/usr/bin/tavelo
kind=$(file -b "$binary")
case "$kind" in
"ELF 64-bit LSB pie executable, "*", stripped") ;;
*) fail "the packaged binary is: $kind" ;;
esac
[ "$("$binary" --version)" = "tavelo $version" ] || fail "tavelo --version: $("$binary" --version)"

# A reproducible build does not depend on where it was made: no file of the package, nor of its
# debug symbols, names the build directory.
for package in "$deb" "$work/a/tavelo-dbgsym_${version}-1_$arch.deb"; do
    [ -f "$package" ] || fail "no $package"
    unpacked=$work/unpacked/$(basename "$package")
    mkdir -p "$work/unpacked"
    dpkg-deb -x "$package" "$unpacked"
    # dh_strip compresses the debug sections, which would hide a path from grep.
    find "$unpacked" -type f -name '*.debug' -exec objcopy --decompress-debug-sections {} \;
    left=$(grep -r -a -l -F "$work" "$unpacked" || true)
    [ -z "$left" ] || fail "$(basename "$package") names the build directory $work in: $left"
done

# hardening-check finds no fortified call where the compiler could prove every size, as in this
# binary; the compile lines show that FORTIFY was asked for.
hardening=$(hardening-check "$binary" || true)
echo "$hardening"
for line in "Position Independent Executable: yes" "Stack protected: yes" \
    "Read-only relocations: yes" "Immediate binding: yes"; do
    grep -q -F "$line" <<<"$hardening" || fail "hardening-check: no '$line'"
done
grep -q -e '-D_FORTIFY_SOURCE=2 .*main\.cpp' "$first.log" ||
    fail "main.cpp was not compiled with -D_FORTIFY_SOURCE=2"
echo "$hardening" | grep -E -q 'Fortify Source functions: (yes|unknown|no, only unprotected functions found!)' ||
    fail "hardening-check: fortified and unfortified calls side by side"

# lintian: nothing left, every informational tag mended or overridden with a reason.
for package in "$work/a/tavelo_${version}-1_$arch.changes" "$work/a/tavelo_${version}-1.dsc"; do
    status=0
    lintian --pedantic --display-info --show-overrides "$package" >"$work/lintian.log" 2>&1 ||
        status=$?
    said=$(grep -v -x 'running with root privileges is not recommended!' "$work/lintian.log" || true)
    echo "lintian --pedantic --display-info --show-overrides $(basename "$package"):"
    echo "${said:-(nothing)}"
    [ "$status" -eq 0 ] || fail "lintian on $(basename "$package") ended with status $status"
    # Overridden tags (O:) come with their reasons (N:).
    left=$(echo "$said" | grep -v -e '^O: ' -e '^N: ' || true)
    [ -z "$left" ] || fail "lintian on $(basename "$package"): $left"
done

echo "$deb_name: Depends: $depends"
echo "contents: $(echo "$contents" | tr '\n' ' ')"
echo "no path of the build in $deb_name or its debug symbols"
