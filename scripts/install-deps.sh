#!/usr/bin/env bash
# Installs the Debian packages that are missing from the given package lists
# (one name a line; by default debian-packages.txt beside this script).
# As root it installs them; otherwise through sudo where sudo exists, and where it
# does not, it says what to run as root and stops.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=("$here/debian-packages.txt")

mapfile -t wanted < <(cat "${lists[@]}" | grep -v -E '^\s*(#|$)')
missing=()
for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Missing Debian packages: ${missing[*]}"
command_line="apt-get update && apt-get install --no-install-recommends ${missing[*]}"
tell_root() {
    echo >&2
    echo "Please run this as root (for example after 'su -'), then start again:" >&2
    echo >&2
    echo "    $command_line" >&2
    echo >&2
    exit 1
}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || tell_root
    echo "Installing them with sudo."
    as_root=(sudo)
fi
apt() {
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@" && return
    # sudo may be there without this user being allowed to use it.
    [ ${#as_root[@]} -eq 0 ] || tell_root
    exit 1
}
apt update -q
apt install -y -q --no-install-recommends "${missing[@]}"
