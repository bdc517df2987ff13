#!/usr/bin/env bash
# Builds the windowed program and rk2trace, and starts the program.
# Without a display it starts a virtual X server for it and says how to look at it.
# Run it as yourself; scripts/install-deps.sh, as root, installs what it needs (the run set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

"$root/scripts/install-deps.sh" --check
"$root/scripts/check-build-folder.sh" "$root/build"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j"$jobs" --target rk2demo rk2trace
echo "Built: build/ui/rk2demo, build/rk2trace/rk2trace"

environment=()
# Qt wants a private runtime folder; a login session has one, a bare shell may not.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime=$root/build/runtime
    mkdir -p "$runtime"
    chmod 0700 "$runtime"
    environment+=(XDG_RUNTIME_DIR="$runtime")
fi

program=("$root/build/ui/rk2demo")
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec env "${environment[@]}" "${program[@]}"
fi

# No display: a virtual X server of our own, stopped when the program ends.
# Xvfb picks a free display number and writes it to descriptor 3 once it is ready.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>"$root/build/xvfb.log" &
xvfb=$!
program_pid=
stop() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -f "$display_file"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$root/build/xvfb.log" >&2; echo "Xvfb did not start." >&2; exit 1; }
    sleep 0.1
done
[ -s "$display_file" ] || { echo "Xvfb did not report its display." >&2; exit 1; }
display=:$(head -n 1 "$display_file")

cat >&2 <<MESSAGE

No display found: rk2demo runs on a virtual X server (Xvfb) on display $display.
  Look at it:  DISPLAY=$display import -window root rk2demo.png   (package imagemagick)
          or:  x11vnc -display $display, then a VNC viewer      (package x11vnc)
  Stop it:     press Ctrl+C here, or: kill $$
               The virtual X server stops with the program.

MESSAGE
env "${environment[@]}" DISPLAY="$display" "${program[@]}" &
program_pid=$!
status=0
wait "$program_pid" || status=$?
program_pid=
exit "$status"
