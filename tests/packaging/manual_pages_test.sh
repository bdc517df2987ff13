#!/usr/bin/env bash
# scripts/check-manual-pages.sh passes the manual pages as they are, and fails, naming
# what is wrong, when a page shows another CSV header than rk2trace prints or gives an
# exit status to another case than the program does.
# Arguments: the source folder, rk2trace, rk2demo.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/usr/bin" "$work/usr/share/man/man1" "$work/pages"
ln -s "$2" "$work/usr/bin/rk2trace"
ln -s "$3" "$work/usr/bin/rk2demo"

# The pages as the build makes them (the transliteration's macros first), from pages/.
stage() {
    local page
    for page in rk2trace.1 rk2demo.1; do
        cat "$source/packaging/cyrillic-ascii.tmac" "$work/pages/$page" | gzip -n >"$work/usr/share/man/man1/$page.gz"
    done
}
fresh() { cp "$source/packaging/rk2trace.1" "$source/packaging/rk2demo.1" "$work/pages/"; }
check() { "$source/scripts/check-manual-pages.sh" "$work/usr" 2>&1 >/dev/null; }

fresh
stage
check || { echo "FAIL: the pages as they are do not pass: $(check)"; exit 1; }
echo "pass: the pages as they are"

failures=0
# page | sed expression | what the failure must name
swap() { echo "/^\\.SH EXIT STATUS/,/^\\.SH /{s/^\\.B $1\$/.B X/;s/^\\.B $2\$/.B $1/;s/^\\.B X\$/.B $2/}"; }
cases=(
    "rk2trace.1|s/^T,Step,XPrev,/T,Step,XPrevious,/|header rk2trace --steps 1"
    "rk2trace.1|s/,LocErrEst\$/,LocErrEst,Method/|header rk2trace --steps 1"
    "rk2trace.1|s/^Attempt,T,Step,XFull,YFull,XHalf,YHalf,E,Decision\$/Attempt,T,Step,XFull,YFull,XHalf,YHalf,E/|header rk2trace --attempts"
    "rk2trace.1|s/^Method,Tolerance,Attempts,Accepted,/Method,Tol,Attempts,Accepted,/|header rk2trace --sweep"
    "rk2trace.1|$(swap 1 2)|exit status 1"
    "rk2trace.1|$(swap 0 3)|exit status 0"
    "rk2demo.1|s/^1 when no display/3 when no display/|exit status 1"
    "rk2demo.1|s/^2 for an option/1 for an option/|exit status 2"
)
for case in "${cases[@]}"; do
    IFS='|' read -r page edit named <<<"$case"
    fresh
    sed -i "$edit" "$work/pages/$page"
    stage
    if cmp -s "$work/pages/$page" "$source/packaging/$page"; then
        echo "FAIL: $page: '$edit' changes nothing"; failures=$((failures + 1))
    elif report=$(check); then
        echo "FAIL: $page: '$edit' passes"; failures=$((failures + 1))
    elif ! grep -qF -- "$named" <<<"$report"; then
        echo "FAIL: $page: '$edit' fails without naming $named: $report"; failures=$((failures + 1))
    else
        echo "pass: $page: '$edit' fails: $(tail -n 1 <<<"$report")"
    fi
done
echo "$(( ${#cases[@]} + 1 - failures )) passed, $failures failed"
[ "$failures" -eq 0 ]
