#!/usr/bin/env bash
# The install step, run as root: installs the Debian packages of one set of
# debian-packages.txt that are missing. Everything else runs as oneself.
#
#   install-deps.sh           the run set: what run.sh needs to build and start the program
#   install-deps.sh --web     the web set: what build-web.sh needs to build the page
#   install-deps.sh --tests   the test set: what test.sh needs (the three sets of the list)
#
# With --check (run.sh, build-web.sh, test.sh) it installs nothing: where packages of
# the set are missing it names them, prints the line that installs them and fails.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list=$here/debian-packages.txt

check=false
option=
sections=(run)
name="run set"
for argument in "$@"; do
    case $argument in
        --check) check=true ;;
        --web) option=--web; sections=(web); name="web set" ;;
        --tests) option=--tests; sections=(run web tests); name="test set" ;;
        *) echo "usage: install-deps.sh [--check] [--web | --tests]" >&2; exit 2 ;;
    esac
done

# "[name]" opens a set; "#" starts a comment.
wanted=()
found=()
section=
while IFS= read -r line || [ -n "$line" ]; do
    line=${line%%#*}
    read -r line <<<"$line" || true
    case $line in
        '') ;;
        \[*\]) section=${line#[}; section=${section%]}; found+=("$section") ;;
        *)
            [ -n "$section" ] || { echo "$list: $line stands in no set" >&2; exit 2; }
            if [[ " ${sections[*]} " == *" $section "* && " ${wanted[*]} " != *" $line "* ]]; then
                wanted+=("$line")
            fi
            ;;
    esac
done <"$list"
for section in "${sections[@]}"; do
    [[ " ${found[*]} " == *" $section "* ]] || { echo "$list has no [$section] set" >&2; exit 2; }
done

missing=()
for package in "${wanted[@]}"; do
    # A node from elsewhere brings its own npm, which Debian's would conflict with.
    if [ "$package" = npm ] && command -v npm >/dev/null 2>&1; then
        continue
    fi
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
        || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    $check || echo "All ${#wanted[@]} packages of the $name are installed: nothing to do."
    exit 0
fi

if $check || [ "$(id -u)" -ne 0 ]; then
    command=$(printf '%q' "$here/install-deps.sh")${option:+ $option}
    cat >&2 <<MESSAGE
Missing Debian packages of the $name: ${missing[*]}
Install them as root, then run this again as yourself:

    sudo $command
or: su -c '$command'
MESSAGE
    exit 1
fi
echo "Installing ${#missing[@]} missing packages of the $name: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
