#!/usr/bin/env bash
# The package's file times without git, as on a machine with the run set alone or in a
# tree unpacked from an archive: a copy of the sources without .git, configured with git
# out of reach, takes the date of the changelog's last entry, and a new entry moves it
# on its own. With SOURCE_DATE_EPOCH set, that wins. Argument: the source folder.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

tree=$work/rk2demo-1.0
mkdir "$tree"
(cd "$source" && tar --exclude=.git --exclude='./build*' --exclude=./web/node_modules -cf - .) | tar -xf - -C "$tree"
entry() {  # date: a changelog entry of that date
    printf 'rk2demo (1.0) unstable; urgency=medium\n\n  * An entry.\n\n -- rk2demo developers <rk2demo-developers@users.noreply.github.com>  %s\n\n' "$1"
}
entry "Wed, 01 Jan 2025 00:00:00 +0000" >"$tree/packaging/changelog"
epoch() { sed -n 's/^set(CPACK_RK2_SOURCE_DATE_EPOCH "\(.*\)")$/\1/p' "$1/CPackConfig.cmake"; }

options=(-DRK2_ENGINE_ONLY=ON -DRK2_BUILD_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Git=TRUE)
build=$work/build
env -u SOURCE_DATE_EPOCH cmake -S "$tree" -B "$build" "${options[@]}" >"$work/configure.log" 2>&1 \
    || { cat "$work/configure.log"; fail "a tree without git does not configure"; }
[ "$(epoch "$build")" = 1735689600 ] || fail "without git the package's time is '$(epoch "$build")', not the changelog's 2025-01-01 00:00 UTC"

# A new entry on top: the next build configures again and takes its date.
{ entry "Thu, 02 Jan 2025 12:00:00 +0100"; entry "Wed, 01 Jan 2025 00:00:00 +0000"; } >"$tree/packaging/changelog"
env -u SOURCE_DATE_EPOCH cmake --build "$build" --target rk2packaging_files >"$work/build.log" 2>&1 \
    || { cat "$work/build.log"; fail "the build after a new changelog entry fails"; }
[ "$(epoch "$build")" = 1735815600 ] || fail "after a new entry the package's time is '$(epoch "$build")', not 2025-01-02 11:00 UTC"

SOURCE_DATE_EPOCH=1700000000 cmake -S "$tree" -B "$work/set" "${options[@]}" >/dev/null 2>&1 \
    || fail "a tree without git does not configure with SOURCE_DATE_EPOCH"
[ "$(epoch "$work/set")" = 1700000000 ] || fail "SOURCE_DATE_EPOCH=1700000000 gives '$(epoch "$work/set")'"

[ "$failures" -eq 0 ] && echo "without git the package's files take the changelog's date"
exit $((failures > 0))
