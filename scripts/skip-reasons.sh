#!/usr/bin/env bash
# Says why ctest skipped the tests it skipped, which its own summary does not: each such
# test's reason is the line it printed that starts with "SKIPPED: ", or for a GoogleTest
# case the line after GoogleTest's "FILE:LINE: Skipped". Argument: the JUnit file that
# ctest --output-junit wrote.
set -euo pipefail
awk '
    function text(s) {
        gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "\047", s)
        gsub(/&amp;/, "\\&", s)
        return s
    }
    /<testcase / {
        name = $0; sub(/.*<testcase name="/, "", name); sub(/".*/, "", name)
        skipped = $0 ~ / status="notrun"/; said = 0
    }
    skipped && (gtest || /^[ \t]*(<system-out>)?SKIPPED: /) && !said {
        reason = $0; sub(/^[ \t]*(<system-out>)?SKIPPED: /, "", reason); sub(/<\/system-out>.*/, "", reason)
        print "ctest skipped " text(name) ": " text(reason); said = 1
    }
    { gtest = skipped && /^[^ ]+:[0-9]+: Skipped$/ }
    /<\/testcase>/ {
        if (skipped && !said) print "ctest skipped " text(name) " (it gives no reason)"
        skipped = 0
    }
' "$1"
