#!/usr/bin/env bash
# Cross-builds the engine, its tests and rk2trace for 64-bit ARM, runs them
# under qemu-aarch64, and checks that the ARM build prints byte for byte what
# this machine's build prints: rk2trace's reports of the default runs of both
# schemes, and the engine corpus (a digest of every report of a few hundred runs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/install-deps.sh" --check
"$root/scripts/check-build-folder.sh" "$root/build-aarch64" "$root/build-native"

arm="$root/build-aarch64"
cmake -S "$root" -B "$arm" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRK2_ENGINE_ONLY=ON
cmake --build "$arm" -j"$jobs"

# This machine's build: the one the main test run made, or an engine-only one.
native="$root/build"
[ -f "$native/CMakeCache.txt" ] || native="$root/build-native"
[ -f "$native/CMakeCache.txt" ] || cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRK2_ENGINE_ONLY=ON
cmake --build "$native" -j"$jobs" --target rk2trace engine_corpus

qemu=(qemu-aarch64 -L /usr/aarch64-linux-gnu)
failures=0
checks=0
same() {  # what, then the command on both builds after --
    local what=$1
    shift 2
    checks=$((checks + 1))
    if cmp -s <("$native/$1" "${@:2}" 2>&1) <("${qemu[@]}" "$arm/$1" "${@:2}" 2>&1); then
        echo "same on aarch64: $what"
    else
        echo "FAIL: $what differs on aarch64"
        failures=$((failures + 1))
    fi
}
same "rk2trace, midpoint defaults" -- rk2trace/rk2trace --method midpoint
same "rk2trace, Heun defaults" -- rk2trace/rk2trace --method heun
same "rk2trace, a = 0" -- rk2trace/rk2trace --a 0
same "engine corpus" -- tests/engine/engine_corpus
"${qemu[@]}" "$arm/tests/engine/engine_corpus" | tail -n 1
echo "aarch64 against $(uname -m): $((checks - failures)) of $checks outputs the same"

# The ARM tests last, so that the run closes with their summary; a difference
# above still fails it.
ctest --test-dir "$arm" --output-on-failure -j"$jobs"
[ "$failures" = 0 ]
