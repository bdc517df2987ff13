#!/usr/bin/env bash
# scripts/test-web.sh --check-node with nodes of our own (stand-ins that only say their
# version): it names the node the page's tests run on, takes RK2_NODE before the PATH's,
# and stops with a clear message on one older than Debian 12's or on none that starts.
# Argument: the source folder.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

stand_in() {  # folder, version: a node that answers -p process.versions.node
    mkdir -p "$work/$1"
    printf '#!/bin/sh\n[ "$*" = "-p process.versions.node" ] && echo %s\n' "$2" >"$work/$1/node"
    chmod +x "$work/$1/node"
}
stand_in debian 18.20.4
stand_in old 16.20.2
stand_in older 17.9.1
stand_in new 20.20.2
printf '#!/bin/sh\nexit 127\n' >"$work/broken" && chmod +x "$work/broken"

# RK2_NODE ^ the PATH's node ^ exit code ^ output (both streams)
cases=(
    "^debian^0^The page's tests run on node 18.20.4 ($work/debian/node)."
    "$work/debian/node^new^0^The page's tests run on node 18.20.4 ($work/debian/node)."
    "^new^0^The page's tests run on node 20.20.2 ($work/new/node)."
    "^old^1^The page's tests run on node 16.20.2 ($work/old/node).
test-web.sh: node 16.20.2 is too old: the page's tests need node 18 or newer (Debian 12's nodejs is 18.20.4)"
    "^older^1^The page's tests run on node 17.9.1 ($work/older/node).
test-web.sh: node 17.9.1 is too old: the page's tests need node 18 or newer (Debian 12's nodejs is 18.20.4)"
    "$work/old/node^new^1^The page's tests run on node 16.20.2 ($work/old/node).
test-web.sh: node 16.20.2 is too old: the page's tests need node 18 or newer (Debian 12's nodejs is 18.20.4)"
    "$work/none^new^1^test-web.sh: RK2_NODE=$work/none is no program"
)
for entry in "${cases[@]}"; do
    IFS='^' read -r -d '' rk2_node path_node code expected <<<"$entry" || true
    expected=${expected%$'\n'}
    status=0
    output=$(env RK2_NODE="$rk2_node" PATH="$work/$path_node:/usr/bin:/bin" \
        bash "$source/scripts/test-web.sh" --check-node 2>&1) || status=$?
    if [ "$status" != "$code" ] || [ "$output" != "$expected" ]; then
        echo "FAIL: RK2_NODE=$rk2_node, node of the PATH $path_node: exit $status (wanted $code), said:"
        echo "$output"
        failures=$((failures + 1))
    fi
done

# A node that does not start: the message names it.
status=0
output=$(env RK2_NODE="$work/broken" PATH="/usr/bin:/bin" bash "$source/scripts/test-web.sh" --check-node 2>&1) || status=$?
if [ "$status" -ne 1 ] || [ "$output" != "test-web.sh: $work/broken does not start" ]; then
    echo "FAIL: a node that does not start: exit $status, said: $output"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "test-web.sh names its node and refuses one too old"
exit $((failures > 0))
