#!/usr/bin/env bash
# Messages Qt writes while rk2demo's application object starts are held until
# the start has succeeded; then every one of them reaches the standard error
# stream, in the order Qt wrote them.
# Usage: rk2demo_start_messages_test.sh path/to/rk2demo
set -u
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT

# Qt's plugin loader reports its three steps, and the missing runtime folder
# is reported after them: all during the start.
env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    QT_LOGGING_RULES='qt.qpa.plugin=true' timeout 3 "$program" 2>"$err" </dev/null
status=$?
expected=(
    'qt.qpa.plugin: init_platform called'
    'qt.qpa.plugin: Attempting to load Qt platform plugin "offscreen"'
    'qt.qpa.plugin: Successfully loaded Qt platform plugin "offscreen"'
    'QStandardPaths: XDG_RUNTIME_DIR not set'
)
failures=0
if [ "$status" -ne 124 ]; then
    echo "FAIL: the program did not keep running (exit code $status)"
    failures=1
fi
previous=0
for line in "${expected[@]}"; do
    at=$(grep -n -F -m 1 "$line" "$err" | cut -d: -f1)
    if [ -z "$at" ] || [ "$at" -le "$previous" ]; then
        echo "FAIL: '$line' missing or out of order"
        failures=1
    fi
    previous=${at:-$previous}
done
if [ "$failures" -ne 0 ]; then
    echo "standard error stream:"
    cat "$err"
    exit 1
fi
echo "all messages in order"
