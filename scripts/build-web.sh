#!/usr/bin/env bash
# Builds the browser edition into build/web/: the page, its scripts, the
# pictures, the layout and the charts' settings written from the desktop's
# tables, and the program's C++ compiled by Debian's emscripten into one
# script with its WebAssembly inside. The folder works opened from the disk (file://) or served as it is
# by any static web server; nothing is fetched at run time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/install-deps.sh" --check --web
"$root/scripts/check-build-folder.sh" "$root/build-wasm" "$root/build"
# emcc's tools need Debian's node modules, where a node from elsewhere does not look.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

wasm="$root/build-wasm"
emcmake cmake -S "$root" -B "$wasm" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=node \
      ${RK2_WERROR:+-DRK2_WERROR=$RK2_WERROR} >/dev/null
cmake --build "$wasm" -j"$jobs" --target rk2web layout_export chart_export

out="$root/build/web"
rm -rf "$out"
mkdir -p "$out/pictures"
cp "$root"/web/{index.html,page.css,language.js,page.js,accessible.js,chart.js,worker.js,svg.js,menu.js,export.js,reflow.js,offline.js,manifest.webmanifest} "$out/"
cp "$wasm/web/rk2web.js" "$out/"
node "$wasm/web/layout_export.js" > "$out/layout.js"
node "$wasm/web/chart_export.js" > "$out/charts.js"

# The pictures the page shows come inside a script, so that they arrive with
# the first load (About's picture and glyph included, though About opens later).
{
    echo '// The pictures of the windows, as the files of resources/pictures/ (written by build-web.sh).'
    echo 'const RK2_PICTURES = {'
    for picture in equation.bmp logo.jpg about.jpg glyph-retry.png glyph-ok.png; do
        case "$picture" in
            *.bmp) type=image/bmp ;;
            *.jpg) type=image/jpeg ;;
            *.png) type=image/png ;;
        esac
        echo "    \"$picture\": \"data:$type;base64,$(base64 -w0 "$root/resources/pictures/$picture")\","
    done
    echo '};'
} > "$out/pictures.js"
# The icons of the tab and of the installed web app.
for picture in app-icon.png app-icon-128.png app-icon-256.png; do
    cp "$root/resources/pictures/$picture" "$out/pictures/"
done

# The service worker keeps every file of the folder; its version follows their bytes.
files=$(cd "$out" && find . -type f ! -name service-worker.js | sed 's|^\./||' | LC_ALL=C sort)
{
    printf 'const OfflineFiles = ["./"'
    for file in $files; do printf ', "%s"' "$file"; done
    printf '];\nconst OfflineVersion = "%s";\n' "$(cd "$out" && sha256sum $files | sha256sum | cut -c1-16)"
    cat "$root/web/service-worker.js"
} > "$out/service-worker.js"
echo "The page is in $out: open $out/index.html, or serve it: python3 -m http.server -d $out"
