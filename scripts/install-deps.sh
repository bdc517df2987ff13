#!/usr/bin/env bash
# The install step, run as root: installs the Debian packages of debian-packages.txt
# (one name a line) that are missing. Everything else runs as oneself.
#
# With --check (run.sh, test.sh) it installs nothing: where packages are missing it
# names them, says how to install them and fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/debian-packages.txt")
missing=()
for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
# npm drives the page's browser tests: Debian's, unless a node from elsewhere
# (NodeSource's, for one) brought its own, which Debian's npm would conflict with.
command -v npm >/dev/null 2>&1 || dpkg-query -W -f='${Status}' npm 2>/dev/null | grep -q 'install ok installed' \
    || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Missing Debian packages: ${missing[*]}" >&2
if [ "${1:-}" = --check ] || [ "$(id -u)" -ne 0 ]; then
    command=$(printf '%q' "$here/install-deps.sh")
    cat >&2 <<MESSAGE

Please install as root (sudo, or su -c '…' — not 'su -', which loses the display), then run this again as yourself:

    sudo $command
or: su -c '$command'

MESSAGE
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
