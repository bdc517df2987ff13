#!/usr/bin/env bash
# Cross-builds the engine, its tests and rk2trace for 64-bit ARM, runs them
# under qemu-aarch64, and checks that the ARM build prints byte for byte what
# this machine's build prints (scripts/same-output.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/install-deps.sh" --check --tests
"$root/scripts/check-build-folder.sh" "$root/build-aarch64" "$root/build-native"

arm="$root/build-aarch64"
cmake -S "$root" -B "$arm" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRK2_ENGINE_ONLY=ON -DRK2_BUILD_TESTS=ON ${RK2_WERROR:+-DRK2_WERROR=$RK2_WERROR}
cmake --build "$arm" -j"$jobs"

same=0
"$root/scripts/same-output.sh" aarch64 "$arm" "" qemu-aarch64 -L /usr/aarch64-linux-gnu || same=$?

# The ARM tests last, so that the run closes with their summary; a difference
# above still fails it.
ctest --test-dir "$arm" --output-on-failure -j"$jobs"
[ "$same" = 0 ]
