#!/usr/bin/env bash
# The browser edition's checks. The page is built first (scripts/build-web.sh,
# which also installs what is missing and sets up the WebAssembly build in
# build-wasm/); then the engine, rk2trace and the engine corpus in WebAssembly
# must print under node byte for byte what this machine's build prints
# (scripts/same-output.sh), and the page is tested in a real browser.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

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
node --test "$root/web/tests/"
echo "The browser tests took $(($(date +%s) - started)) s."
