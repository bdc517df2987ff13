#!/usr/bin/env bash
# The window's live run against the page's, in one go and under the same
# conditions: a virtual X display with a window manager (as a desktop has),
# one core kept busy by another process all along, the page bench's entries.
# Prints window_live_bench's rounds, then web/bench.mjs's live rounds (headless
# chromium), then the ratio of the medians (the goal: the window at most 1.5 x
# the page). Not a test: it prints.
# Usage: bench/window_vs_page.sh [ROUNDS]
#   (after a native build in build/ with the benchmarks, rk2trace_soft included,
#    and scripts/build-web.sh)
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}
bench=$root/build/bench/window_live_bench
[ -x "$bench" ] || { echo "no $bench: build the benchmarks first (-DRK2_BUILD_BENCH=ON)"; exit 1; }
command -v Xvfb >/dev/null && command -v openbox >/dev/null || { echo "needs Xvfb and openbox"; exit 1; }

work=$(mktemp -d)
cleanup() {
    [ -n "${busy:-}" ] && kill "$busy" 2>/dev/null
    [ -n "${manager:-}" ] && kill "$manager" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

. "$root/scripts/virtual-display.sh"
StartVirtualDisplay || exit 1
mkdir -m 700 "$work/runtime"
export DISPLAY=":$display" XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
/usr/bin/python3 "$root/tests/ui/destroy_window.py" --window-manager 30 || exit 1

echo "load average $(cut -d' ' -f1-3 /proc/loadavg) before; $(nproc) cores"
# One core kept busy, as another user's build would.
sh -c 'while :; do :; done' &
busy=$!
"$bench" "$rounds" | tee "$work/window"
kill "$busy"
busy=""
# The page's bench keeps its own core busy (--busy).
(cd "$root" && node web/bench.mjs "$rounds" live --busy) | tee "$work/page"

window=$(sed -n 's/^window live run, medians of [0-9]*: \([0-9.]*\) s.*/\1/p' "$work/window")
page=$(sed -n 's/^live run in chromium, medians of [0-9]*: \([0-9.]*\) s.*/\1/p' "$work/page")
if [ -n "$window" ] && [ -n "$page" ]; then
    echo "window $window s, page $page s: the window at $(awk -v w="$window" -v p="$page" 'BEGIN { printf "%.2f", w / p }') x the page (goal: at most 1.5 x)"
fi
