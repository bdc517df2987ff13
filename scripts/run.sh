#!/usr/bin/env bash
# Builds the windowed program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j"$jobs" --target rk2demo

# The program reads numbers in the user's locale and its default entries use a
# decimal comma; without a numeric locale of the user's own, use Russian.
# (Set through env: Qt takes the name from the environment, even where that
# locale is not generated for the C library.)
locale=()
if [ -z "${LC_ALL:-}" ] && [ -z "${LC_NUMERIC:-}" ]; then
    locale=(LC_NUMERIC=ru_RU.UTF-8)
fi

program=("$root/build/ui/rk2demo")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting on a virtual X server (xvfb-run)." >&2
    program=(xvfb-run -a -s '-screen 0 1280x1024x24' "${program[@]}")
fi
exec env "${locale[@]}" "${program[@]}"
