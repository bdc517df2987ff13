#!/usr/bin/env bash
# rk2demo's command line, read before any window: --help lists the options on
# standard output; a bad option is one line on standard error that names it,
# and exit code 2. Neither needs a display.
# Usage: rk2demo_command_line_test.sh path/to/rk2demo
set -u
program=$1
failures=0
err=$(mktemp)
trap 'rm -f "$err"' EXIT

run() {  # the environment holds no display: nothing may try to open one
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" 2>"$err" </dev/null
}

for help in --help -h; do
    out=$(run "$help"); status=$?
    if [ "$status" -ne 0 ] || [ -s "$err" ] || [[ "$out" != "usage: rk2demo [--a V] [--xmin V]"* ]]; then
        echo "FAIL: rk2demo $help: exit code $status, output '$out', error stream: $(cat "$err")"
        failures=$((failures + 1))
    fi
    for option in --a --xmin --xmax --ymin --ymax --time --x0 --y0 --tol --steps --h0 --border \
                  "--method midpoint|heun" --start "--lang ru|en"; do
        if [[ "$out" != *"[$option"* ]]; then
            echo "FAIL: rk2demo $help does not list $option"
            failures=$((failures + 1))
        fi
    done
done

# Each case: the error line, then the arguments.
refused() {
    local want=$1
    shift
    local out status
    out=$(run "$@"); status=$?
    if [ "$status" -ne 2 ] || [ -n "$out" ] || [ "$(cat "$err")" != "rk2demo: $want (rk2demo --help lists the options)" ]; then
        echo "FAIL: rk2demo $*: exit code $status, output '$out', error stream: $(cat "$err")"
        failures=$((failures + 1))
    fi
}

refused "unknown option '--frobnicate'" --a 2 --frobnicate
refused "bad value '1,0' for option '--a'" --a 1,0 --start
refused "bad value 'x' for option '--tol'" --tol x
refused "--a must be a finite number" --a nan
refused "--a must be a finite number" --a inf --start
refused "bad value '1.5' for option '--steps'" --steps 1.5
refused "--steps must be a whole number from 1 to 1000000000" --steps -5 --start
refused "bad value 'euler' for option '--method'" --method euler
refused "option '--border' needs a value" --tol 1e-6 --border
refused "bad value 'fr' for option '--lang'" --lang fr
# Qt's own options reach neither Qt nor the window.
refused "unknown option '-reverse'" -reverse

[ "$failures" -eq 0 ] && echo "all cases passed"
exit $((failures > 0))
