#!/usr/bin/env bash
# rk2trace from outside: summary lines, exit codes and messages.
set -u
trace=("$@")  # the program, after an emulator to run it with if there is one
failures=0
checks=0

check() {  # expected-exit expected-last-stdout-line expected-stderr-substring -- args...
    local want_exit=$1 want_line=$2 want_err=$3
    shift 4
    checks=$((checks + 1))
    local out err code
    out=$("${trace[@]}" "$@" 2>/tmp/rk2trace_err.$$); code=$?
    err=$(cat /tmp/rk2trace_err.$$); rm -f /tmp/rk2trace_err.$$
    local last=${out##*$'\n'}
    if [ "$code" != "$want_exit" ] || [ "$last" != "$want_line" ] || [[ "$err" != *"$want_err"* ]]; then
        echo "FAIL: rk2trace $*: exit=$code last='$last' stderr='$err'"
        failures=$((failures + 1))
    fi
}

check 0 "# attempts=98 accepted=70 rejected=28 end=stop" "" -- --method midpoint
check 0 "# attempts=87 accepted=67 rejected=20 end=stop" "" -- --method heun --summary
check 0 "# attempts=3 accepted=3 rejected=0 end=budget" "" -- --steps 3 --tol 1e-4 --h0 1E-3
check 3 "# attempts=1 accepted=0 rejected=0 end=fault" "Floating point division by zero" -- --a 0
check 1 "" "Введённые данные не имеют смысла!!!" -- --xmin 5
check 1 "" "Введённые данные не имеют смысла!!!" -- --time nan
check 2 "" "usage" -- --steps 1.5
check 2 "" "usage" -- --a 1,0
check 2 "" "usage" -- --method euler
check 2 "" "usage" -- --frobnicate
check 2 "" "usage" -- --a

# A refused set says which rule it breaks first, on the line after the
# message, naming the options rather than the fields they feed.
refused=$'Введённые данные не имеют смысла!!!\n'
check 1 "" "${refused}--xmin must be less than --xmax" -- --xmin 5
check 1 "" "${refused}--time must be a finite number" -- --time nan
check 1 "" "${refused}--steps must be greater than 0" -- --steps 0 --time 0
check 1 "" "${refused}--tol must be greater than 0" -- --tol 0
check 1 "" "${refused}--h0 must be greater than 0" -- --h0 0

# Every option sets the field it names: a value of each that breaks a rule
# only that field can break, and the message names it.
while IFS='|' read -r rule args; do
    # shellcheck disable=SC2086
    check 1 "" "${refused}${rule}" -- $args
done <<'TABLE'
--a must be a finite number|--a inf
--xmin must be less than --xmax|--xmin 5
--x0 must not be greater than --xmax|--xmax -1
--y0 must not be less than --ymin|--ymin -5
--y0 must not be greater than --ymax|--ymax 1 --y0 2
--time must be greater than 0|--time -1
--x0 must not be less than --xmin|--x0 -6
--y0 must not be greater than --ymax|--y0 7
--tol must be a finite number|--tol -inf
--steps must be greater than 0|--steps -1
--h0 must be a finite number|--h0 nan
--border must be greater than 0|--border 0
TABLE

# --lang en: the window's message in English, the rule as ever; a language
# that is not offered is a bad value.
check 1 "" $'The data entered make no sense!!!\n--xmin must be less than --xmax' -- --lang en --xmin 5
check 1 "" "${refused}--xmin must be less than --xmax" -- --lang ru --xmin 5
check 2 "" "bad value 'de' for option '--lang'" -- --lang de
check 0 "# attempts=98 accepted=70 rejected=28 end=stop" "" -- --lang en

# --help and -h: the usage on standard output, nothing on standard error.
for help in --help -h; do
    checks=$((checks + 1))
    out=$("${trace[@]}" "$help" 2>/tmp/rk2trace_err.$$); code=$?
    err=$(cat /tmp/rk2trace_err.$$); rm -f /tmp/rk2trace_err.$$
    if [ "$code" != 0 ] || [ -n "$err" ] || [[ "$out" != usage:* ]]; then
        echo "FAIL: rk2trace $help: exit=$code stderr='$err' stdout starts '${out:0:20}'"
        failures=$((failures + 1))
    fi
done

# A fault inside an attempt ends the run there even when the estimate comes
# out infinite, which would otherwise reject the attempt and hide the fault.
check 3 "# attempts=1 accepted=0 rejected=0 end=fault" "Floating point overflow" -- \
    --a -6 --y0 1e154 --h0 1 --xmin -1e300 --xmax 1e300 --ymin -1e300 --ymax 1e300 --time 1e300 --tol 1e300 --steps 1

# Numbers too small for a normal double are taken (a subnormal, or zero when
# even that underflows); only numbers beyond the double range are refused,
# and budgets beyond the signed 32-bit range.
check 0 "# attempts=100 accepted=40 rejected=60 end=budget" "" -- --tol 5e-324 --summary
check 2 "" "usage" -- --a 1e400
check 2 "" "usage" -- --tol -2e308
check 2 "" "usage" -- --steps 5000000000
check 2 "" "usage" -- --steps 2147483648
check 0 "# attempts=98 accepted=70 rejected=28 end=stop" "" -- --steps 2147483647 --summary
checks=$((checks + 2))
[ "$("${trace[@]}" --y0 1e-400)" = "$("${trace[@]}" --y0 0)" ] \
    || { echo "FAIL: --y0 1e-400 does not read as zero"; failures=$((failures + 1)); }
# 1e-310 reads as the subnormal double nearest to it, and the run starts there.
[ "$("${trace[@]}" --y0 1e-310 | sed -n 2p | cut -d, -f4)" = "9.9999999999999694e-311" ] \
    || { echo "FAIL: --y0 1e-310 is not the first YPrev"; failures=$((failures + 1)); }

# Each option feeds its own field: a start step of 1 is halved four times
# before a step is accepted, a band of 5 stops the run after one report.
check 0 "# attempts=5 accepted=1 rejected=4 end=budget" "" -- --h0 1 --steps 5 --summary
check 0 "# attempts=1 accepted=1 rejected=0 end=stop" "" -- --border 5 --summary

# The report lines: header, one line per accepted step, 13 values each.
checks=$((checks + 2))
lines=$("${trace[@]}" --steps 5 | wc -l)
[ "$lines" = 7 ] || { echo "FAIL: expected 7 lines for 5 steps, got $lines"; failures=$((failures + 1)); }
fields=$("${trace[@]}" --steps 1 | sed -n 2p | tr ',' '\n' | wc -l)
[ "$fields" = 13 ] || { echo "FAIL: expected 13 fields, got $fields"; failures=$((failures + 1)); }
# Every column holds the quantity its header names: the whole first two
# report lines, the second starting where the first ended.
checks=$((checks + 1))
expected='T,Step,XPrev,YPrev,XNew,YNew,XExPrev,YExPrev,XEx,YEx,GlobErr,LocErr,LocErrEst
0.001,0.001,0,-5.5,-0.0054972049150281256,-5.4944125800338792,0,-5.5,-0.0054969681673260103,-5.4944127829499037,3.1180825426280092e-07,3.1180825426280092e-07,1.2910152057669282e-09
0.0030000000000000001,0.002,-0.0054972049150281256,-5.4944125800338792,-0.016474860729618259,-5.4832542232021764,-0.0054969681673260103,-5.4944127829499037,-0.016474960924858541,-5.4832540838105732,1.7166567858347959e-07,4.7520583677356937e-07,1.0316152012344546e-08
# attempts=2 accepted=2 rejected=0 end=budget'
got=$("${trace[@]}" --steps 2)
[ "$got" = "$expected" ] || { echo "FAIL: the report of --steps 2 is"; echo "$got"; failures=$((failures + 1)); }

echo "rk2trace: $((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
