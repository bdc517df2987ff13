#!/usr/bin/env bash
# Runs two programs without arguments and passes when they print the same
# text: here the engine corpus on the hardware and on the software back end.
set -euo pipefail
first=$(mktemp) second=$(mktemp)
trap 'rm -f "$first" "$second"' EXIT
"$1" > "$first"
"$2" > "$second"
if ! diff -q "$first" "$second" > /dev/null; then
    echo "FAIL: $1 and $2 differ:"
    diff "$first" "$second" | head -20
    exit 1
fi
echo "identical output: $(tail -n 1 "$first")"
