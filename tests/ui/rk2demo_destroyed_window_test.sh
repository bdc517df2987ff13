#!/usr/bin/env bash
# Another program destroys rk2demo's window (XDestroyWindow), once while the
# window waits and once during a long run: the program must end soon, not go
# on without a window. On a virtual X display of its own, with a window
# manager as on a desktop. Skips (exit code 77) without Xvfb or openbox.
# Usage: rk2demo_destroyed_window_test.sh path/to/rk2demo path/to/destroy_window.py
set -u
program=$1
destroyer=$2
command -v Xvfb >/dev/null || { echo "SKIPPED: Xvfb is missing (Debian: xvfb)"; exit 77; }
command -v openbox >/dev/null || { echo "SKIPPED: openbox is missing (Debian: openbox)"; exit 77; }

work=$(mktemp -d)
cleanup() {
    [ -n "${demo:-}" ] && kill -9 "$demo" 2>/dev/null
    [ -n "${manager:-}" ] && kill "$manager" 2>/dev/null
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/../../scripts/virtual-display.sh"
StartVirtualDisplay || exit 1
export DISPLAY=":$display"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
/usr/bin/python3 "$destroyer" --window-manager 120 || exit 1

failures=0
# Each case: what it is, then the program's arguments.
destroyed() {
    local what=$1
    shift
    "$program" "$@" >"$work/out" 2>&1 &
    demo=$!
    if ! /usr/bin/python3 "$destroyer" "$demo" 120; then
        echo "FAIL: $what: the window could not be destroyed"
        failures=$((failures + 1))
    fi
    local ended=""
    # A program left without its window runs on for ever; a minute is only a
    # bound for a busy machine, not a measure of how soon it ends.
    for _ in $(seq 600); do
        kill -0 "$demo" 2>/dev/null || { ended=yes; break; }
        sleep 0.1
    done
    if [ -z "$ended" ]; then
        echo "FAIL: $what: rk2demo still runs a minute after its window was destroyed"
        kill -9 "$demo" 2>/dev/null
        failures=$((failures + 1))
    else
        wait "$demo"
        echo "$what: ended with exit code $?"
    fi
    demo=""
}

destroyed "the window waiting"
destroyed "during a long run" --tol 1e-15 --steps 1000000000 --start

[ "$failures" -eq 0 ] && echo "all cases passed"
exit $((failures > 0))
