#!/usr/bin/env bash
# Started where no display can be opened, rk2demo prints one line that says so
# and how to start it on a virtual display, and ends with exit code 1: no
# abort, no core dump, nothing else on its output.
# Usage: rk2demo_no_display_test.sh path/to/rk2demo
set -u
program=$1
failures=0
err=$(mktemp)
trap 'rm -f "$err"' EXIT

# Each case: a description, then the environment settings it starts with.
check() {
    local what=$1
    shift
    local out status lines
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" \
          "$program" 2>"$err" </dev/null)
    status=$?
    lines=$(wc -l <"$err")
    if [ "$status" -ne 1 ] || [ -n "$out" ] || [ "$lines" -ne 1 ] \
       || ! grep -q "^rk2demo: no display could be opened (.*); to start it on a virtual display: xvfb-run $program\$" "$err"; then
        echo "FAIL ($what): exit code $status, output '$out', error stream:"
        cat "$err"
        failures=$((failures + 1))
    fi
}

check "no display named"
check "an X display nobody serves" DISPLAY=:4093
check "the X platform asked for without a display" QT_QPA_PLATFORM=xcb

[ "$failures" -eq 0 ] && echo "all cases passed"
exit $((failures > 0))
