#!/usr/bin/env bash
# The browser edition's checks. The page is built first (scripts/build-web.sh,
# which also installs what is missing and sets up the WebAssembly build in
# build-wasm/); then the engine, rk2trace and the engine corpus in WebAssembly
# must print under node byte for byte what this machine's build prints
# (scripts/same-output.sh), and the page is tested in a real browser.
#
# The page's tests run on RK2_NODE (a node program) where it is set, else on the node of
# the PATH; with RK2_NODE, its node comes first on the PATH for everything here. Debian 12's
# own nodejs (18.20.4) is the oldest this runs on. --check-node: say which node, check it, stop.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

if [ -n "${RK2_NODE:-}" ]; then
    [ -x "$RK2_NODE" ] || { echo "test-web.sh: RK2_NODE=$RK2_NODE is no program" >&2; exit 1; }
    # Under the name "node", for npm's scripts and same-output.sh too.
    node_bin=$(mktemp -d)
    trap 'rm -rf "$node_bin"' EXIT
    ln -s "$(cd "$(dirname "$RK2_NODE")" && pwd)/$(basename "$RK2_NODE")" "$node_bin/node"
    export PATH="$node_bin:$PATH"
fi
node=$(command -v node) || { echo "test-web.sh: no node on the PATH (Debian's nodejs comes with the web set)" >&2; exit 1; }
node_version=$(node -p process.versions.node) || { echo "test-web.sh: ${RK2_NODE:-$node} does not start" >&2; exit 1; }
echo "The page's tests run on node $node_version (${RK2_NODE:-$node})."
if [ "${node_version%%.*}" -lt 18 ]; then
    echo "test-web.sh: node $node_version is too old: the page's tests need node 18 or newer (Debian 12's nodejs is 18.20.4)" >&2
    exit 1
fi
[ "${1:-}" != --check-node ] || exit 0

# The page's tests need chromium and npm besides what build-web.sh checks.
"$root/scripts/install-deps.sh" --check --tests

"$root/scripts/build-web.sh"
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}  # for emcc, as in build-web.sh
cmake --build "$root/build-wasm" -j"$jobs" --target rk2trace engine_corpus
"$root/scripts/same-output.sh" WebAssembly "$root/build-wasm" .js node

# The page in Debian's headless chromium (puppeteer-core from npm drives it;
# no browser is downloaded). The screenshots stay in build/web-test-artifacts/.
(cd "$root/web" && npm ci --no-audit --no-fund --loglevel=error)
started=$(date +%s)
RK2_TEST_NODE_VERSION=$node_version node --test "$root"/web/tests/*.test.mjs  # node.test.mjs checks it
echo "The browser tests took $(($(date +%s) - started)) s."
