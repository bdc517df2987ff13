#!/usr/bin/env bash
# The browser edition's checks. The engine, rk2trace and the engine corpus are
# built into WebAssembly with Debian's emscripten and must print under node
# byte for byte what this machine's build prints (scripts/same-output.sh);
# then the page is built (scripts/build-web.sh) and tested in a real browser.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/install-deps.sh"
# emcc's tools need Debian's node modules, where a node from elsewhere does not look.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

wasm="$root/build-wasm"
emcmake cmake -S "$root" -B "$wasm" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=node
cmake --build "$wasm" -j"$jobs" --target rk2trace engine_corpus
"$root/scripts/same-output.sh" WebAssembly "$wasm" .js node

# The page, in Debian's headless chromium (puppeteer-core from npm drives it;
# no browser is downloaded). The screenshots stay in build/web-test-artifacts/.
"$root/scripts/build-web.sh"
if ! command -v npm >/dev/null 2>&1; then
    "$root/scripts/install-deps.sh" "$root/scripts/debian-packages-npm.txt"
fi
(cd "$root/web" && npm ci --no-audit --no-fund --loglevel=error)
started=$(date +%s)
node --test "$root/web/tests/"
echo "The browser tests took $(($(date +%s) - started)) s."
