#!/usr/bin/env bash
# The page's build needs the web set alone: configured as build-web.sh configures it, with
# Debian's emscripten but without GoogleTest's sources (only the test set has them), it
# leaves the tests out and still has the page's programs; asked for the tests, it says
# what is missing. Argument: the source folder.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}  # for emcc, as in build-web.sh
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

configure() {  # folder, extra options; the output in folder.log
    emcmake cmake -S "$source" -B "$work/$1" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=node \
        -DRK2_GOOGLETEST_SOURCE_DIR="$work/no-googletest" "${@:2}" >"$work/$1.log" 2>&1
}

if configure web; then
    grep -q "GoogleTest's sources are not in $work/no-googletest: the tests are left out" "$work/web.log" \
        || fail "the web build does not say that it leaves the tests out"
    targets=$(cmake --build "$work/web" --target help)
    for target in rk2web layout_export chart_export; do
        grep -q "^\.\.\. $target$" <<<"$targets" || fail "the web build has no $target"
    done
    ! grep -q '^\.\.\. engine_corpus$' <<<"$targets" || fail "the web build has the tests without GoogleTest"
else
    cat "$work/web.log"
    fail "the web build does not configure without GoogleTest's sources"
fi

if configure tests -DRK2_BUILD_TESTS=ON; then
    fail "asked for the tests, the web build configures without GoogleTest's sources"
else
    # CMake wraps its errors' lines.
    tr -s ' \n' '  ' <"$work/tests.log" | grep -q "GoogleTest's sources are not in $work/no-googletest (Debian's googletest" \
        || { cat "$work/tests.log"; fail "asked for the tests, the web build does not say what it lacks"; }
fi

[ "$failures" -eq 0 ] && echo "the web build configures without GoogleTest"
exit $((failures > 0))
