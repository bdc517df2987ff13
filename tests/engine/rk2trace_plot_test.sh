#!/usr/bin/env bash
# rk2trace --plot: pictures of the right kind and size where the build can
# draw; a clear refusal (exit 2) where it cannot (the engine-only build).
set -u
mode=$1  # draws | cannot-draw
shift
trace=("$@")  # the program, after an emulator to run it with if there is one
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Width and height from a PNG's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

if [ "$mode" = cannot-draw ]; then
    err=$("${trace[@]}" --plot "$folder/run.png" 2>&1 >/dev/null); code=$?
    [ "$code" = 2 ] && [[ "$err" == *"cannot draw"* ]] || fail "--plot in a build without Qt: exit=$code '$err'"
    [ ! -e "$folder/run.png" ] || fail "--plot made a file in a build that cannot draw"
else
    out=$("${trace[@]}" --plot "$folder/run.png"); code=$?
    [ "$code" = 0 ] && [ "$out" = "# attempts=98 accepted=70 rejected=28 end=stop" ] || fail "--plot run.png: exit=$code '$out'"
    [ "$(png_size "$folder/run.png")" = 850x425 ] || fail "run.png is $(png_size "$folder/run.png"), not 850x425"
    "${trace[@]}" --plot "$folder/big.PNG" --size 1200x700 >/dev/null || fail "--size 1200x700"
    [ "$(png_size "$folder/big.PNG")" = 1200x700 ] || fail "big.PNG is $(png_size "$folder/big.PNG")"
    "${trace[@]}" --plot "$folder/run.svg" >/dev/null || fail "--plot run.svg"
    grep -q '<svg' "$folder/run.svg" && ! grep -q '<image' "$folder/run.svg" || fail "run.svg is no vector drawing"
    "${trace[@]}" --sweep 1e-2:1e-5:4 --method both --plot "$folder/wp.png" >/dev/null || fail "--sweep --plot"
    [ "$(png_size "$folder/wp.png")" = 850x425 ] || fail "wp.png is $(png_size "$folder/wp.png")"
    # The SVG is the picture's size in whole pixels (a size in millimetres came out 851 wide).
    grep -q '<svg width="850" height="425"' "$folder/run.svg" || fail "run.svg is not 850x425 pixels: $(grep -m1 -o '<svg[^>]*' "$folder/run.svg")"
    # The smallest size there is.
    "${trace[@]}" --plot "$folder/small.png" --size 16x16 >/dev/null || fail "--size 16x16 is refused"
    [ "$(png_size "$folder/small.png")" = 16x16 ] || fail "small.png is $(png_size "$folder/small.png")"
    # A run ended by a fault still draws what it reached, and ends with the fault's code.
    out=$("${trace[@]}" --a 0 --plot "$folder/fault.png" 2>"$folder/err"); code=$?
    [ "$code" = 3 ] && [ "$out" = "# attempts=1 accepted=0 rejected=0 end=fault" ] \
        && [ "$(cat "$folder/err")" = "Floating point division by zero" ] || fail "--a 0 --plot: exit=$code '$out' '$(cat "$folder/err")'"
    [ "$(png_size "$folder/fault.png")" = 850x425 ] || fail "fault.png is $(png_size "$folder/fault.png")"
    # The work-precision diagram: each scheme's curve goes through lg of the final
    # global error across and lg of the attempts up, the same scale for both curves.
    "${trace[@]}" --sweep 1e-2:1e-10:9 --method both >"$folder/wp.csv"
    "${trace[@]}" --sweep 1e-2:1e-10:9 --method both --plot "$folder/wp.svg" >/dev/null || fail "--sweep --plot wp.svg"
    python3 - "$folder/wp.csv" "$folder/wp.svg" <<'PYTHON' || fail "the diagram's curves are not lg error across, lg attempts up"
import math, re, sys
rows = [line.split(",") for line in open(sys.argv[1]).read().split("\n")[1:] if line]
svg = open(sys.argv[2]).read()
curves = {}
for colour, method in (("#0000ff", "midpoint"), ("#ff0000", "heun")):
    # The curve is the polyline drawn with the scheme's colour.
    found = [m for m in re.finditer(r'<g [^>]*stroke="%s"[^>]*>\s*<polyline[^>]*points="([^"]*)"' % colour, svg)]
    assert len(found) == 1, (method, len(found))
    points = [tuple(map(float, p.split(","))) for p in found[0].group(1).split()]
    want = [(math.log10(float(r[6])), math.log10(int(r[2]))) for r in rows if r[0] == method]
    assert len(points) == len(want), (method, points, want)
    curves[method] = (points, want)
# One affine map for both axes and both curves, growing up and to the right.
all_points = [p for points, _ in curves.values() for p in points]
all_want = [w for _, want in curves.values() for w in want]
a, b = all_want[0], max(all_want, key=lambda w: abs(w[0] - all_want[0][0]))
c, d = all_want[0], max(all_want, key=lambda w: abs(w[1] - all_want[0][1]))
pa, pb = all_points[all_want.index(a)], all_points[all_want.index(b)]
pc, pd = all_points[all_want.index(c)], all_points[all_want.index(d)]
sx = (pb[0] - pa[0]) / (b[0] - a[0])
sy = (pd[1] - pc[1]) / (d[1] - c[1])
assert sx > 0 and sy < 0, (sx, sy)
for p, w in zip(all_points, all_want):
    assert abs(pa[0] + (w[0] - a[0]) * sx - p[0]) < 0.01, (p, w)
    assert abs(pc[1] + (w[1] - c[1]) * sy - p[1]) < 0.01, (p, w)
PYTHON
    # A picture that cannot be written is a bad command line: exit 2, the
    # reason, nothing on standard output, nothing run, no file.
    for name in run.gif run.jpg run noext. no/such/run.png; do
        for sweep in "" "--sweep 1e-2:1e-4:3"; do
            # shellcheck disable=SC2086
            out=$("${trace[@]}" $sweep --plot "$folder/$name" 2>"$folder/err"); code=$?
            [ "$code" = 2 ] && [ -z "$out" ] && grep -q "^rk2trace: --plot '$folder/$name': " "$folder/err" \
                && grep -q '^usage:' "$folder/err" && [ ! -e "$folder/$name" ] \
                || fail "--plot $name $sweep: exit=$code stdout='$out' stderr='$(head -1 "$folder/err")'"
        done
    done
    mkdir "$folder/folder.png"
    "${trace[@]}" --plot "$folder/folder.png" >/dev/null 2>&1; code=$?
    [ "$code" = 2 ] || fail "--plot onto a folder: exit=$code"
fi
for size in 15x100 100x0 100 10001x20 x; do
    "${trace[@]}" --plot "$folder/x.png" --size "$size" >/dev/null 2>&1
    [ $? = 2 ] || fail "--size $size is not refused"
done

echo "rk2trace --plot ($mode): $failures failed"
[ "$failures" = 0 ]
