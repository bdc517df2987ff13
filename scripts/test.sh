#!/usr/bin/env bash
# Builds everything and runs the tests: once normally (the widget tests run
# offscreen), then the checks of the installed files and the Debian package,
# a second build of the package in another folder (it must come out the same), once more
# for the engine under AddressSanitizer and UndefinedBehaviorSanitizer, then on 64-bit ARM
# and in WebAssembly (the browser edition). Run it as yourself; scripts/install-deps.sh
# --tests, as root, installs what it needs. Every build here fails on a compiler warning
# in the project's code.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/install-deps.sh" --check --tests
"$root/scripts/test-web.sh" --check-node  # before the long builds, not after them
export RK2_WERROR=ON
"$root/scripts/check-build-folder.sh" "$root"/build{,-reproducible,-sanitize,-aarch64,-native}

# Qt wants a private runtime folder; CI and bare shells have none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRK2_WERROR=ON \
      -DRK2_BUILD_TESTS=ON -DRK2_BUILD_BENCH=ON
cmake --build "$root/build" -j"$jobs"
# ctest names a skipped test without its reason: skip-reasons.sh gives it, pass or fail.
tests() {  # build folder, then ctest's options
    local status=0 junit
    junit=$(cd "$1" && pwd)/ctest-junit.xml
    ctest --test-dir "$1" --output-on-failure -j"$jobs" --output-junit "$junit" "${@:2}" || status=$?
    "$root/scripts/skip-reasons.sh" "$junit"
    return "$status"
}
QT_QPA_PLATFORM=offscreen tests "$root/build"
"$root/scripts/check-package.sh" "$root/build"
"$root/scripts/check-reproducible.sh" "$root/build" "$root/build-reproducible"

cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug \
      -DRK2_SANITIZE=ON -DRK2_BUILD_GUI=OFF -DRK2_BUILD_BENCH=OFF -DRK2_BUILD_TESTS=ON -DRK2_WERROR=ON
cmake --build "$root/build-sanitize" -j"$jobs"
tests "$root/build-sanitize"
"$root/scripts/test-aarch64.sh"
"$root/scripts/test-web.sh"
