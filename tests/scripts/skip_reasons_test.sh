#!/usr/bin/env bash
# scripts/skip-reasons.sh on what ctest writes for a project of our own: a skipped test
# is named with the reason it printed (markup characters and all; a GoogleTest case's
# message after its "Skipped"), one that prints none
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
# As GoogleTest says it, and as ctest finds it.
add_test(NAME Suite.Case COMMAND sh -c "echo '[ RUN      ] Suite.Case'; echo 'tests/x/CaseTest.cpp:466: Skipped'; echo 'needs a device pixel ratio above 1'; echo '[  SKIPPED ] Suite.Case (43 ms)'")
set_tests_properties(Suite.Case PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
PROJECT
cmake -S "$work" -B "$work/build" >/dev/null
ctest --test-dir "$work/build" -j4 --output-junit "$work/junit.xml" >/dev/null

got=$(bash "$source/scripts/skip-reasons.sh" "$work/junit.xml" | LC_ALL=C sort)
expected='ctest skipped Suite.Case: needs a device pixel ratio above 1
ctest skipped first_line: no display
ctest skipped needs_root: the cases need root <& "so">
ctest skipped says_nothing (it gives no reason)'
if [ "$got" != "$expected" ]; then
    echo "FAIL: skip-reasons.sh said:"; echo "$got"; echo "instead of:"; echo "$expected"
    exit 1
fi
echo "skip-reasons.sh names each skipped test with its reason"
