#!/usr/bin/env bash
# Checks that the Debian package is reproducible: built again from the same checkout in
# another folder, it comes out byte for byte the same. Arguments: the built folder
# (default build/) and a folder for the second build (default build-reproducible/),
# which makes only what the package holds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
first=$(cd "${1:-$root/build}" && pwd)
second=${2:-$root/build-reproducible}
mkdir -p "$second"
second=$(cd "$second" && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

fail() { echo "check-reproducible: $*" >&2; exit 1; }
cached() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

build_type=$(cached "$first" CMAKE_BUILD_TYPE)
grep -q 'CPACK_RK2_SOURCE_DATE_EPOCH "[0-9]' "$first/CPackConfig.cmake" \
    || fail "no time for the package's files (SOURCE_DATE_EPOCH, the last commit or the changelog)"

build() {  # folder: configures it like the first, without a compiler launcher, and builds the package's programs
    env -u CMAKE_CXX_COMPILER_LAUNCHER cmake -S "$root" -B "$1" -DCMAKE_CXX_COMPILER_LAUNCHER= \
        -DCMAKE_BUILD_TYPE="$build_type" \
        -DRK2_BUILD_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
    cmake --build "$1" -j"$jobs" --target rk2demo rk2trace rk2packaging_files >/dev/null
}
package() {  # build folder; prints the path of the package made there
    rm -f "$1"/rk2demo_*.deb
    (cd "$1" && cpack -G DEB >cpack.log 2>&1) || { cat "$1/cpack.log" >&2; fail "cpack failed in $1"; }
    echo "$1"/rk2demo_*.deb
}

# A compiler launcher such as ccache hands out objects made in other folders, their
# debug paths with them: then the first build cannot take part, and two of our own do.
if [ -n "$(cached "$first" CMAKE_CXX_COMPILER_LAUNCHER)" ]; then
    echo "$(basename "$first") was compiled through $(cached "$first" CMAKE_CXX_COMPILER_LAUNCHER): two builds of our own instead"
    first=$second/first
    second=$second/second
    build "$first"
fi
build "$second"

one=$(package "$first")
two=$(package "$second")
sha256sum "$one" "$two"
if ! cmp -s "$one" "$two"; then
    # Show where they differ: the file list with times and modes, then the contents.
    diff <(dpkg-deb -c "$one") <(dpkg-deb -c "$two") >&2 || true
    for deb in "$one" "$two"; do
        rm -rf "$deb.d" && mkdir "$deb.d" && dpkg-deb -R "$deb" "$deb.d"
    done
    diff -r "$one.d" "$two.d" >&2 || true
    fail "two builds of one commit gave different packages"
fi
echo "package reproducible: built in $first and in $second, the same bytes"
