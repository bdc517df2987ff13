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
# The precise exact solution says so in the last line, and measures where the single one faults.
check 0 "# attempts=98 accepted=70 rejected=28 end=stop exact=precise" "" -- --exact precise
check 0 "# attempts=98 accepted=70 rejected=28 end=stop" "" -- --exact single --summary
check 0 "# attempts=10 accepted=10 rejected=0 end=stop exact=precise" "" -- --exact precise --a 0 --summary
check 2 "" "usage" -- --exact double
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

# Exact texts: standard output and standard error byte for byte.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"${trace[@]}" --help >"$scratch/usage"
exact() {  # expected-exit expected-stdout expected-stderr -- args... (texts with their last newline)
    local want_exit=$1 want_out=$2 want_err=$3
    shift 4
    checks=$((checks + 1))
    (cd "$scratch" && "${trace[@]}" "$@" >"$scratch/out" 2>"$scratch/err"); local code=$?
    printf '%s' "$want_out" >"$scratch/want_out"
    printf '%s' "$want_err" >"$scratch/want_err"
    if [ "$code" != "$want_exit" ] || ! cmp -s "$scratch/out" "$scratch/want_out" || ! cmp -s "$scratch/err" "$scratch/want_err"; then
        echo "FAIL: rk2trace $*: exit=$code (wanted $want_exit)"
        diff "$scratch/want_out" "$scratch/out" | head -20
        diff "$scratch/want_err" "$scratch/err" | head -20
        failures=$((failures + 1))
    fi
}
usage=$(cat "$scratch/usage"; printf x); usage=${usage%x}

# --attempts: one line per attempt, each decision counted as the summary counts
# it (a faulting attempt has no line), the accepted ones the very steps of the
# report lines, in order.
while IFS='|' read -r args; do
    checks=$((checks + 1))
    # shellcheck disable=SC2086
    out=$("${trace[@]}" --attempts $args 2>/dev/null)
    # shellcheck disable=SC2086
    steps=$("${trace[@]}" $args 2>/dev/null | sed '1d;/^#/d' | cut -d, -f1,2,5,6)
    summary=${out##*$'\n'}
    counted=$(printf '%s\n' "$out" | awk -F, '
        NR == 1 { header = $0; next }
        /^#/ { next }
        { lines++; n[$9]++; if ($1 != lines) order = " out of order at " lines }
        END { printf "%s|# attempts=%d accepted=%d rejected=%d%s", header, lines, n["doubled"] + n["kept"], n["rejected"], order }')
    fault=0; [[ "$summary" == *end=fault ]] && fault=1
    want_attempts=$(( $(sed 's/.*attempts=\([0-9]*\).*/\1/' <<<"$summary") - fault ))
    want="Attempt,T,Step,XFull,YFull,XHalf,YHalf,E,Decision|$(sed "s/attempts=[0-9]*/attempts=$want_attempts/; s/ end=.*//" <<<"$summary")"
    # T + Step, XFull, YFull of the accepted attempts are T, Step, XNew, YNew of the reports.
    accepted=$(printf '%s\n' "$out" | sed '1d;/^#/d' | grep -v ',rejected$' | cut -d, -f3-5)
    if [ "$counted" != "$want" ] || [ "$accepted" != "$(cut -d, -f2-4 <<<"$steps")" ]; then
        echo "FAIL: rk2trace --attempts $args: counted '$counted', wanted '$want'"
        failures=$((failures + 1))
    fi
done <<'TABLE'
--method midpoint
--method heun
--h0 1 --steps 9
--tol 5e-324 --steps 300
--a 0
--y0 1e30 --ymax 1e300 --tol 1e300 --h0 1 --time 1e9 --xmax 1e300
TABLE
# The attempts of a start step of 1: halved four times, then kept.
checks=$((checks + 1))
got=$("${trace[@]}" --attempts --h0 1 --steps 6 | cut -d, -f1-3,9)
expected='Attempt,T,Step,Decision
1,0,1,rejected
2,0,0.5,rejected
3,0,0.25,rejected
4,0,0.125,rejected
5,0,0.0625,kept
6,0.0625,0.0625,kept
# attempts=6 accepted=2 rejected=4 end=budget'
[ "$got" = "$expected" ] || { echo "FAIL: the attempts of --h0 1 --steps 6 are"; echo "$got"; failures=$((failures + 1)); }
# --summary leaves the lines out; --attempts draws nothing and sweeps nothing.
check 0 "# attempts=87 accepted=67 rejected=20 end=stop" "" -- --attempts --summary --method heun
check 2 "" "'--attempts' does not go with --plot" -- --attempts --plot run.png
check 2 "" "'--attempts' does not go with --sweep" -- --attempts --sweep 1e-2:1e-4:3


# A bad command line: the reason, then the usage, on standard error; nothing on standard output.
while IFS='|' read -r reason args; do
    # shellcheck disable=SC2086
    exact 2 "" "rk2trace: ${reason}
${usage}" -- $args
done <<'TABLE'
unknown option '--frobnicate'|--frobnicate
unknown option '-a'|-a 1
option '--a' needs a value|--a
option '--sweep' needs a value|--tol 1e-3 --sweep
option '--size' needs a value|--size
bad value '1.5' for option '--steps'|--steps 1.5
bad value '1,0' for option '--a'|--a 1,0
bad value 'euler' for option '--method'|--method euler
bad value '1e-2:1e-4' for option '--sweep'|--sweep 1e-2:1e-4
bad value '1e-2:0:3' for option '--sweep'|--sweep 1e-2:0:3
bad value '0:1e-2:3' for option '--sweep'|--sweep 0:1e-2:3
bad value '1e-2:1e-4:0' for option '--sweep'|--sweep 1e-2:1e-4:0
bad value '15x100' for option '--size'|--size 15x100
bad value '100x15' for option '--size'|--size 100x15
bad value '10001x100' for option '--size'|--size 10001x100
'--method both' needs --sweep|--method both
'--method both' needs --sweep|--method both --summary
TABLE

# The work-precision table of a three-point sweep: the tolerances are the
# ends and their geometric mean, each scheme in its own rows, every column
# what its header names; the line before it names the exact solution and the budget.
exact 0 "# exact=single budget=1000000 (without --steps)
Method,Tolerance,Attempts,Accepted,Rejected,End,FinalGlobErr,MaxGlobErr,MaxLocErr,MaxEstToLocErr
midpoint,0.01,29,22,7,stop,0.7674603997543853,0.7674603997543853,0.035891192811477124,1.4162082405803536
midpoint,0.001,54,38,16,stop,0.13888554035078102,0.13888554035078102,0.003309625971571448,1.4162082405803536
midpoint,1e-04,98,70,28,stop,0.03032379283194394,0.03032379283194394,0.0003612191700622188,1.4162082405803536
heun,0.01,29,22,7,stop,0.1268855086053,0.1268855086053,0.034582789552454626,1.4285293376206885
heun,0.001,47,36,11,stop,0.032313287327664295,0.032313287327664295,0.003873750676006335,1.4285293376206885
heun,1e-04,87,67,20,stop,0.0055920934710536494,0.0055920934710536494,0.00038469227712077306,1.4285293376206885
" "" -- --sweep 1e-2:1e-4:3 --method both
# One scheme alone, and the tolerances the other way round.
exact 0 "# exact=single budget=1000000 (without --steps)
Method,Tolerance,Attempts,Accepted,Rejected,End,FinalGlobErr,MaxGlobErr,MaxLocErr,MaxEstToLocErr
heun,1e-04,87,67,20,stop,0.0055920934710536494,0.0055920934710536494,0.00038469227712077306,1.4285293376206885
heun,0.001,47,36,11,stop,0.032313287327664295,0.032313287327664295,0.003873750676006335,1.4285293376206885
heun,0.01,29,22,7,stop,0.1268855086053,0.1268855086053,0.034582789552454626,1.4285293376206885
" "" -- --sweep 1e-4:1e-2:3 --method heun
# Against the precise exact solution, with a budget of its own; below round-off
# the steps shrink without end, and the sweep's budget ends the run.
exact 0 "# exact=precise budget=60
Method,Tolerance,Attempts,Accepted,Rejected,End,FinalGlobErr,MaxGlobErr,MaxLocErr,MaxEstToLocErr
midpoint,0.01,29,22,7,stop,0.7674604116458358,0.7674604116458358,0.03589144471913598,1.0584347708828445
" "" -- --sweep 1e-2:1e-2:1 --exact precise --steps 60
sweep_end=$("${trace[@]}" --sweep 1e-17:1e-17:1 | tail -n 1 | cut -d, -f3,6)
checks=$((checks + 1))
[ "$sweep_end" = "1000000,budget" ] || { echo "FAIL: a sweep below round-off ended '$sweep_end'"; failures=$((failures + 1)); }

# --steps bounds each run of a sweep: each row counts what the single run at
# its tolerance with the same budget counts, the budget's end included.
checks=$((checks + 1))
"${trace[@]}" --sweep 1e-2:1e-4:3 --steps 30 >"$scratch/sweep"
while IFS=, read -r _ tolerance attempts accepted rejected end _; do
    [ "$tolerance" = Tolerance ] || [ -z "$tolerance" ] && continue  # the header, and the line before it
    single=$("${trace[@]}" --tol "$tolerance" --steps 30 --summary)
    if [ "$single" != "# attempts=$attempts accepted=$accepted rejected=$rejected end=$end" ]; then
        echo "FAIL: the sweep's row at --tol $tolerance --steps 30 counts $attempts,$accepted,$rejected,$end; the run: $single"
        failures=$((failures + 1))
    fi
done <"$scratch/sweep"
grep -q ',budget,' "$scratch/sweep" || { echo "FAIL: no run of the sweep with --steps 30 spent its budget"; failures=$((failures + 1)); }
# A sweep of up to 10000 tolerances, and not one more.
checks=$((checks + 1))
rows=$("${trace[@]}" --sweep 1e-2:1e-3:10000 --steps 1 | grep -vc '^#')
[ "$rows" = 10001 ] || { echo "FAIL: --sweep 1e-2:1e-3:10000 printed $rows lines, not a header and 10000 rows"; failures=$((failures + 1)); }
exact 2 "" "rk2trace: bad value '1e-2:1e-3:10001' for option '--sweep'
${usage}" -- --sweep 1e-2:1e-3:10001 --steps 1

echo "rk2trace: $((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
