# Sourced by the tests and benchmarks that need an X display of their own.
# StartVirtualDisplay starts Xvfb on a display number nobody uses (Xvfb picks
# it and writes it into $work/display), waits a minute at most for it on a
# busy machine, and sets xvfb (its process, for the caller's cleanup) and
# display (the number). Needs $work, a private folder. Fails, saying why,
# when Xvfb does not start.
StartVirtualDisplay() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    display=""
    for _ in $(seq 600); do
        display=$(cat "$work/display")
        [ -n "$display" ] && return 0
        sleep 0.1
    done
    echo "FAIL: Xvfb did not start"
    cat "$work/xvfb.log"
    return 1
}
