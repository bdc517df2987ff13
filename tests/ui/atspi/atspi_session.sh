#!/usr/bin/env bash
# Runs a check of rk2demo through the real accessibility stack: a virtual X
# display of its own, a private session D-Bus, the AT-SPI bus on it, and the
# program with accessibility on, and Orca listening. Skips (exit code 77)
# only when a piece of that stack other than Orca is not installed; without
# Orca it fails.
# Usage: atspi_session.sh path/to/rk2demo path/to/rk2trace check.py [evidence-folder]
# (the evidence folder receives the AT-SPI tree and Orca's debug log)
set -u
program=$1
trace=$2
check=$3
evidence=${4:-}

skip() {
    echo "SKIPPED: $1 (Debian: at-spi2-core, dbus, python3-pyatspi, orca, xvfb, openbox; scripts/install-deps.sh --tests installs them)"
    exit 77
}
command -v Xvfb >/dev/null || skip "Xvfb is missing"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is missing"
# Windows are activated, and the focus moves, as on a desktop: by a window manager.
command -v openbox >/dev/null || skip "openbox is missing"
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || skip "at-spi-bus-launcher is missing"
# The screen reader the keyboard is checked with: without it the test fails,
# since what a blind user hears is what it is for.
if [ ! -x /usr/bin/orca ]; then
    echo "FAIL: Orca cannot start: /usr/bin/orca is missing (Debian: orca; scripts/install-deps.sh installs it)"
    exit 1
fi
# Debian's pyatspi belongs to the system's Python, whatever python3 is first on the path.
python=/usr/bin/python3
"$python" -c "import pyatspi" 2>/dev/null || skip "pyatspi is missing"

work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/../../../scripts/virtual-display.sh"
StartVirtualDisplay || exit 1

mkdir -m 700 "$work/runtime" "$work/home"
# The AT-SPI bus has to be there before the program starts: Qt joins it only
# when it is already registered on the session bus.
env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" DISPLAY=":$display" \
    dbus-run-session -- bash -c '
        openbox --sm-disable >/dev/null 2>&1 &
        manager=$!
        "$1" --launch-immediately >/dev/null 2>&1 &
        launcher=$!
        "$2" "$3" --program "$4" --trace "$5" --evidence "$6" --orca-log "$7"
        status=$?
        kill $launcher $manager 2>/dev/null
        exit $status' \
    session "$launcher" "$python" "$check" "$program" "$trace" "$evidence" "${evidence:-$work}/orca.log" 2>&1 \
    | grep -v -e '^dbus-daemon\[' -e 'SpiRegistry daemon is running'
exit "${PIPESTATUS[0]}"
