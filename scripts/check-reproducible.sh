#!/usr/bin/env bash
# Checks that the Debian package is reproducible: built again from the same checkout in
# another folder, it comes out byte for byte the same. Arguments: the built folder
# (default build/) and the second one (default build-reproducible/). The second build
# makes only what the package holds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
first=$(cd "${1:-$root/build}" && pwd)
second=${2:-$root/build-reproducible}
jobs=$(nproc 2>/dev/null || echo 2)

fail() { echo "check-reproducible: $*" >&2; exit 1; }

package() {  # build folder; prints the path of the package made there
    rm -f "$1"/rk2demo_*.deb
    (cd "$1" && cpack -G DEB >cpack.log 2>&1) || { cat "$1/cpack.log" >&2; fail "cpack failed in $1"; }
    echo "$1"/rk2demo_*.deb
}

# Without a commit time the file times in the package would be the build's.
grep -q 'CPACK_RK2_SOURCE_DATE_EPOCH "[0-9]' "$first/CPackConfig.cmake" \
    || fail "no commit time for the package (not a git checkout, and no SOURCE_DATE_EPOCH set)"

cmake -S "$root" -B "$second" -DCMAKE_BUILD_TYPE="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$first/CMakeCache.txt")" \
      -DRK2_BUILD_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$second" -j"$jobs" --target rk2demo rk2trace rk2packaging_files >/dev/null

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
echo "package reproducible: two builds, in $(basename "$first") and $(basename "$second"), give the same bytes"
