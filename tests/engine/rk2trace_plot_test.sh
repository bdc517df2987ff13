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
    # A picture that cannot be written: exit 4, the reason on standard error, no file.
    err=$("${trace[@]}" --plot "$folder/no/such/run.png" 2>&1 >/dev/null); code=$?
    [ "$code" = 4 ] && [[ "$err" == *"cannot write"* ]] || fail "unwritable picture: exit=$code '$err'"
    err=$("${trace[@]}" --plot "$folder/run.gif" 2>&1 >/dev/null); code=$?
    [ "$code" = 4 ] && [ ! -e "$folder/run.gif" ] || fail "run.gif: exit=$code '$err'"
fi
for size in 15x100 100x0 100 10001x20 x; do
    "${trace[@]}" --plot "$folder/x.png" --size "$size" >/dev/null 2>&1
    [ $? = 2 ] || fail "--size $size is not refused"
done

echo "rk2trace --plot ($mode): $failures failed"
[ "$failures" = 0 ]
