#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Authenticode signatures on the Windows build, with a throwaway certificate of this test's own:
# the program is built in this test's work folder, once unsigned, then with the certificate, as
# tools/setup windows builds it, and packed by cpack. Signed: tavelo.exe, setup.exe, the
# uninstaller it installs (under Wine) and the MSI each verify against the certificate, and the
# archive, the installed program and the MSI's hold the signed build's very bytes; the password
# shows in no log. Unsigned: the configuration says so in one line and no file holds a signature.
#   windows_signing_test.sh WORK_DIR VERSION SOURCE_DIR QT6_DIR HOST_ICON_TOOL
set -euo pipefail
work=$1
version=$2
source=$3
qt=$(cd "$4/../../.." && pwd)
icon_tool=$5
wine_run=$source/tools/windows/wine-run

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
for tool in osslsigncode openssl msiextract wine; do
    command -v $tool >/dev/null ||
        fail "$tool is missing; install the Debian packages osslsigncode, openssl, msitools and wine"
done

rm -rf "$work"
mkdir -p "$work"
build=$work/build
exe=$build/src/tavelo.exe
msi=$build/packaging/windows/tavelo-$version-win64.msi

# A code-signing certificate, signed by itself, as a school's own would be signed by its
# authority; its password has a space and a quote, which a shell would trip on.
password="mot de passe d'essai"
export TAVELO_SIGN_PASSWORD=$password
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/certificate.pem" \
    -days 2 -subj "/CN=Tavelo essai" -addext "extendedKeyUsage=codeSigning" 2>"$work/openssl.log" ||
    fail "openssl req: $(cat "$work/openssl.log")"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" -out "$work/certificate.pfx" \
    -passout env:TAVELO_SIGN_PASSWORD || fail "openssl pkcs12 -export"

configure() { # LOG [CMAKE OPTIONS]
    local log=$1
    shift
    # The toolchain from this source, not the one Qt's toolchain file kept (tools/windows/build).
    "$qt/bin/qt-cmake" -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$source/tools/windows/mingw-toolchain.cmake" \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DBUILD_TESTING=OFF -DTAVELO_BUILD_BENCH=OFF -DTAVELO_HOST_ICON_TOOL="$icon_tool" \
        -DCMAKE_EXE_LINKER_FLAGS=-static "$@" >"$log" 2>&1 || {
        cat "$log" >&2
        fail "configuring the Windows build"
    }
}
make_packages() { # LOG PACKAGES_DIR
    cmake --build "$build" -j"$(nproc)" >"$1" 2>&1 || {
        cat "$1" >&2
        fail "building the Windows program and MSI"
    }
    (cd "$build" && cpack -G "NSIS;ZIP" -B "$2") >>"$1" 2>&1 || {
        cat "$1" >&2
        fail "cpack -G NSIS;ZIP"
    }
}
# Verifies FILE's signature against the test's certificate, quoting osslsigncode's verdict.
verify() { # NAME FILE
    local out
    out=$(osslsigncode verify -CAfile "$work/certificate.pem" -in "$2" 2>&1) ||
        fail "$1 is not signed: $(tail -5 <<<"$out")"
    grep -q '^Signature verification: ok$' <<<"$out" || fail "$1: $(tail -5 <<<"$out")"
    grep -q 'Subject: /CN=Tavelo essai' <<<"$out" || fail "$1 is signed by another: $out"
    grep -qi 'digest algorithm *: *SHA256' <<<"$out" || fail "$1 is not signed with SHA-256: $out"
    echo "$1: $(grep -E '^(Signature verification|Number of verified signatures)' <<<"$out" | xargs)"
}
unsigned() { # NAME FILE
    local out
    ! out=$(osslsigncode verify -CAfile "$work/certificate.pem" -in "$2" 2>&1) ||
        fail "$1 is signed without a certificate: $out"
    echo "$1 unsigned: $(grep -m1 -iE 'no signature|failed' <<<"$out")"
}

# Without a certificate: one line says the build is unsigned, and nothing is signed.
configure "$work/configure-unsigned.log"
said=$(grep -i 'signed' "$work/configure-unsigned.log" || true)
if [ "$(wc -l <<<"$said")" != 1 ] || ! grep -q 'not signed' <<<"$said"; then
    fail "the unsigned build says: $said"
fi
echo "unsigned build: $said"
make_packages "$work/build-unsigned.log" "$work/unsigned"
unsigned tavelo.exe "$exe"
unsigned MSI "$msi"
unsigned setup.exe "$work/unsigned/tavelo-$version-win64-setup.exe"
product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
unsigned_code=$(product_code "$msi")

# With the certificate, the same tree: the program is linked and signed again.
configure "$work/configure-signed.log" -DTAVELO_SIGN_PFX="$work/certificate.pfx"
grep -q "signed with $work/certificate.pfx" "$work/configure-signed.log" ||
    fail "the signed build says: $(grep -i signed "$work/configure-signed.log")"
make_packages "$work/build-signed.log" "$work/signed"
setup=$work/signed/tavelo-$version-win64-setup.exe
zip=$work/signed/tavelo-$version-win64.zip
verify tavelo.exe "$exe"
verify setup.exe "$setup"
verify MSI "$msi"
# The signed MSI is a product of its own, which replaces the unsigned one of the same version.
[ "$(product_code "$msi")" != "$unsigned_code" ] ||
    fail "the signed and the unsigned MSI have one ProductCode, $unsigned_code"
echo "MSI: ProductCode $(product_code "$msi") signed, $unsigned_code unsigned"
# Nor is the password written anywhere: not in a log, nor in a command the build runs.
status=0
leaks=$(grep -lF -- "$password" "$work"/*.log "$build/CMakeCache.txt" "$build/build.ninja" \
    "$build/CPackConfig.cmake") || status=$?
[ "$status" = 1 ] || fail "the password is in $leaks (grep: $status)"

# The uninstaller is written at install time: the installer, run silently under Wine, writes it;
# Uninstall.exe, which runs it and waits, is made beside setup.exe.
export TAVELO_WINEPREFIX=$work/wine
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
"$wine_run" "$setup" /S
WINEPREFIX=$TAVELO_WINEPREFIX wineserver --wait
installed="$TAVELO_WINEPREFIX/drive_c/Program Files/Tavelo"
[ -f "$installed/Uninstall.exe" ] || fail "no uninstaller installed: $(ls "$installed")"
verify Uninstall.exe "$installed/Uninstall.exe"
verify Uninstall-files.exe "$installed/Uninstall-files.exe"

# The one signed program in every package.
mkdir -p "$work/unzipped" "$work/unmsi"
(cd "$work/unzipped" && cmake -E tar xf "$zip")
(cd "$work/unmsi" && msiextract "$msi" >/dev/null)
for copy in "$(find "$work/unzipped" -name tavelo.exe)" "$installed/tavelo.exe" \
    "$(find "$work/unmsi" -name tavelo.exe)"; do
    [ -f "$copy" ] || fail "no tavelo.exe in a package: $copy"
    cmp "$exe" "$copy" || fail "$copy differs from the signed build's tavelo.exe"
done
echo "the archive, the installed program and the MSI's hold the signed tavelo.exe"
