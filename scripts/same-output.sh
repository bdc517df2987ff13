#!/usr/bin/env bash
# Checks that another build of the engine prints byte for byte what this
# machine's build prints: rk2trace's reports of the default runs of both
# schemes and of runs that a floating-point fault ends (with their messages
# and exit codes), the attempts of two runs, two runs against the precise
# exact solution, and the engine corpus (digests of every report and every
# attempt of a few hundred runs, against either exact solution).
#
#   same-output.sh NAME OTHER_BUILD SUFFIX [RUNNER...]
#
# The other build's programs are OTHER_BUILD/<program>SUFFIX, started through
# RUNNER (qemu-aarch64, node). This machine's build is the one the main test
# run made in build/, or an engine-only one in build-native/. Exits non-zero
# when any output differs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
name=$1 other=$2 suffix=$3
shift 3
runner=("$@")

native="$root/build"
[ -f "$native/CMakeCache.txt" ] || native="$root/build-native"
[ -f "$native/CMakeCache.txt" ] || cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRK2_ENGINE_ONLY=ON
cmake --build "$native" -j"$jobs" --target rk2trace engine_corpus

failures=0
checks=0
same() {  # what, then the program and its arguments after --
    local what=$1
    shift 2
    checks=$((checks + 1))
    if cmp -s <("$native/$1" "${@:2}" 2>&1; echo "exit $?") \
              <("${runner[@]}" "$other/$1$suffix" "${@:2}" 2>&1; echo "exit $?"); then
        echo "same on $name: $what"
    else
        echo "FAIL: $what differs on $name"
        failures=$((failures + 1))
    fi
}
overflow=(--ymin -1e200 --ymax 1e200 --y0 1e155)
same "rk2trace, midpoint defaults" -- rk2trace/rk2trace --method midpoint
same "rk2trace, Heun defaults" -- rk2trace/rk2trace --method heun
same "rk2trace, a = 0 (division by zero), midpoint" -- rk2trace/rk2trace --a 0
same "rk2trace, a = 0 (division by zero), Heun" -- rk2trace/rk2trace --a 0 --method heun
same "rk2trace, Y0 = 1e155 (overflow), midpoint" -- rk2trace/rk2trace "${overflow[@]}"
same "rk2trace, Y0 = 1e155 (overflow), Heun" -- rk2trace/rk2trace "${overflow[@]}" --method heun
same "rk2trace --attempts, midpoint defaults" -- rk2trace/rk2trace --attempts
same "rk2trace --attempts, Heun, start step 1, tolerance 1e-9" -- rk2trace/rk2trace --attempts --method heun --h0 1 --tol 1e-9
same "rk2trace --exact precise, midpoint defaults" -- rk2trace/rk2trace --exact precise
same "rk2trace --exact precise, Heun, a = 1e-8, tolerance 1e-12" -- rk2trace/rk2trace --exact precise --method heun --a 1e-8 --tol 1e-12 --steps 300
same "engine corpus" -- tests/engine/engine_corpus
"${runner[@]}" "$other/tests/engine/engine_corpus$suffix" | tail -n 1
echo "$name against $(uname -m): $((checks - failures)) of $checks outputs the same"
[ "$failures" = 0 ]
