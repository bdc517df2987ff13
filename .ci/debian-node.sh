#!/usr/bin/env bash
# CI, as root: prints the node that the page's tests are to run on, Debian 12's own.
# That is the node on the PATH where Debian's nodejs package gave it; where it came from
# elsewhere (NodeSource's, for one), Debian's nodejs and libnode108 are fetched from the
# archive and unpacked into FOLDER, beside the machine's node, which stays as it is.
#
#   debian-node.sh FOLDER
set -euo pipefail
folder=$1

# The versions of nodejs that Debian 12's archive (the release, its updates and security) has;
# apt's lists are read afresh, so that the newest of them can still be fetched.
apt-get update -q >&2
debian_versions=$(apt-cache madison nodejs | awk -F' *[|] *' '$3 ~ /debian/ && $3 ~ /bookworm/ {print $2}')
[ -n "$debian_versions" ] || { echo "debian-node.sh: apt knows no nodejs of Debian 12 (apt-get update?)" >&2; exit 1; }
newest=$(head -n 1 <<<"$debian_versions")

if node=$(command -v node) \
        && owner=$(dpkg-query -S "$(readlink -f "$node")" 2>/dev/null) && [ "${owner%%:*}" = nodejs ] \
        && grep -qxF "$(dpkg-query -W -f='${Version}' nodejs)" <<<"$debian_versions"; then
    echo "$node"
    exit 0
fi

mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
if [ "$(cat "$folder/version" 2>/dev/null)" != "$newest" ]; then
    rm -rf "$folder/debs" "$folder/root" "$folder/version"
    mkdir -p "$folder/debs" "$folder/root"
    (cd "$folder/debs" && apt-get download -q -o APT::Sandbox::User=root "nodejs=$newest" "libnode108=$newest") >&2
    for deb in "$folder"/debs/*.deb; do
        dpkg -x "$deb" "$folder/root"
    done
    echo "$newest" >"$folder/version"
fi
# What libnode needs (the shared libraries, and the node modules it takes from
# /usr/share/nodejs) comes from Debian's packages as usual; none of them is a node.
needs=$(dpkg-deb -f "$folder"/debs/libnode108_*.deb Depends | tr ',' '\n' | sed 's/[ (].*//; s/^ *//' | grep .)
missing=()
for package in $needs; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
fi

library=$(dirname "$(find "$folder/root" -name 'libnode.so.*' -print -quit)")
cat >"$folder/node" <<SCRIPT
#!/bin/sh
# Debian 12's node, unpacked from its packages: its libnode lies beside it.
LD_LIBRARY_PATH=$library\${LD_LIBRARY_PATH:+:\$LD_LIBRARY_PATH} exec $folder/root/usr/bin/node "\$@"
SCRIPT
chmod +x "$folder/node"
"$folder/node" -e '' || { echo "debian-node.sh: Debian's node unpacked in $folder does not start" >&2; exit 1; }
echo "$folder/node"
