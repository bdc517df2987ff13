#!/usr/bin/env bash
# scripts/skip-reasons.sh on what ctest writes for a project of our own: a skipped test
# is named with the reason it printed (markup characters and all), one that prints none
# is named as giving none, and a test that ran is not named, whatever it printed.
# Argument: the source folder.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/CMakeLists.txt" <<'PROJECT'
cmake_minimum_required(VERSION 3.25)
project(skips NONE)
enable_testing()
add_test(NAME needs_root COMMAND sh -c "echo 'a line first'; echo 'SKIPPED: the cases need root <& \"so\">'; exit 77")
add_test(NAME says_nothing COMMAND sh -c "echo 'nothing to see'; exit 77")
add_test(NAME first_line COMMAND sh -c "printf 'SKIPPED: no display'; exit 77")
add_test(NAME ran COMMAND sh -c "echo 'SKIPPED: not skipped at all'")
set_tests_properties(needs_root says_nothing first_line PROPERTIES SKIP_RETURN_CODE 77)
PROJECT
cmake -S "$work" -B "$work/build" >/dev/null
ctest --test-dir "$work/build" -j4 --output-junit "$work/junit.xml" >/dev/null

got=$(bash "$source/scripts/skip-reasons.sh" "$work/junit.xml" | sort)
expected='ctest skipped first_line: no display
ctest skipped needs_root: the cases need root <& "so">
ctest skipped says_nothing (it gives no reason)'
if [ "$got" != "$expected" ]; then
    echo "FAIL: skip-reasons.sh said:"; echo "$got"; echo "instead of:"; echo "$expected"
    exit 1
fi
echo "skip-reasons.sh names each skipped test with its reason"
