#!/usr/bin/env bash
# Checks what a user's machine gets from a build folder (default: build/, already built):
# the installed file list, the desktop entry, the AppStream file, the manual pages, and the
# Debian package with lintian. Fails on the first fault found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
id=io.github.rk2demo.Rk2demo

fail() { echo "check-package: $*" >&2; exit 1; }

# Install into a staging folder, as the package does.
stage=$build/package-check
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
usr=$stage/usr

# Exactly these files and nothing of the build tree (libraries, tests, benchmarks).
expected=(
    bin/rk2demo
    bin/rk2trace
    share/applications/$id.desktop
    share/doc/rk2demo/changelog.gz
    share/doc/rk2demo/copyright
    share/man/man1/rk2demo.1.gz
    share/man/man1/rk2trace.1.gz
    share/metainfo/$id.metainfo.xml
)
for side in 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${side}x$side/apps/$id.png")
done
installed=$(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$installed" != "$wanted" ]; then
    diff <(echo "$wanted") <(echo "$installed") >&2 || true
    fail "installed files differ from the expected list (< expected, > installed)"
fi

# Each icon is as large as the folder it is in says.
for side in 32 48 64 128 256; do
    icon=$usr/share/icons/hicolor/${side}x$side/apps/$id.png
    file -b "$icon" | grep -q "^PNG image data, $side x $side," || fail "$icon: $(file -b "$icon")"
done

version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
"$root/scripts/check-desktop-files.sh" "$usr" "$version"

"$root/scripts/check-manual-pages.sh" "$usr"
export LC_ALL=C.UTF-8

echo "== cpack -G DEB"
rm -f "$build"/rk2demo_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; fail "cpack failed"; }
debs=("$build"/rk2demo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single rk2demo_*.deb"
deb=${debs[0]}
echo "$deb"
# The same files as the staged install, under /usr.
packaged=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./usr/||' | sort)
[ "$packaged" = "$wanted" ] || fail "the package holds other files than the install"
# Library dependencies from dpkg-shlibdeps, and those no library link shows.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libjpeg62-turbo fonts-liberation fonts-roboto-unhinted \
               qt6-translations-l10n; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] \
        || fail "Depends lacks $package: $depends"
done

echo "== lintian"
# Errors fail the check; warnings and notes are shown. (Run as root, lintian also says
# that it would rather not be: not a finding about the package.)
status=0
report=$(lintian --fail-on error --display-info "$deb" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$report" || true
[ "$status" -eq 0 ] && ! grep -q '^E:' <<<"$report" || fail "lintian reports errors"
! grep -q ' hardening-' <<<"$report" || fail "lintian finds the binaries not hardened"
echo "package checks passed"
