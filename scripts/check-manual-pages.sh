#!/usr/bin/env bash
# Checks the manual pages as installed under a prefix (usr/, with the programs in usr/bin):
# no troff warning in a UTF-8 or the C locale, the Russian texts shown or said to be
# transliterated, every CSV header the pages show the one rk2trace prints, each exit
# status where the page says the program gives it, and the synopses' options the
# programs' own. Argument: the prefix folder.
set -euo pipefail
usr=$1

fail() { echo "check-manual-pages: $*" >&2; exit 1; }

echo "== man --warnings"
# The pages quote the program's Russian texts: in a UTF-8 locale they show in Cyrillic,
# in the C locale transliterated; neither may make troff warn.
for locale in C.UTF-8 C; do
    for page in "$usr"/share/man/man1/*.1.gz; do
        warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$(basename "$page") in the $locale locale: $warnings"
    done
done
LC_ALL=C MANWIDTH=80 man -l "$usr/share/man/man1/rk2demo.1.gz" | grep -q 'Start!' \
    || fail "rk2demo.1 in the C locale does not show the transliterated Start! button"
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$usr/share/man/man1/rk2demo.1.gz" | grep -q '“Старт!”' \
    || fail "rk2demo.1 in a UTF-8 locale does not show the button's own text"
# Transliterated, "Start!" reads as English: where they are, each page says so.
for page in "$usr"/share/man/man1/*.1.gz; do
    LC_ALL=C MANWIDTH=80 man -l "$page" | tr -s ' \n' '  ' \
        | grep -q "This terminal shows no Cyrillic letters: the program's Russian texts quoted on this page are written here in Latin letters, transliterated" \
        || fail "$(basename "$page") in the C locale does not say that its Russian texts are transliterated"
    ! LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" | grep -q 'Cyrillic' \
        || fail "$(basename "$page") in a UTF-8 locale speaks of transliterated texts"
done
export LC_ALL=C.UTF-8
# Each CSV header rk2trace prints (the steps, the attempts, the sweep's table) is on its page,
# whole: nothing more or less of it.
page=$(MANWIDTH=200 man -l "$usr/share/man/man1/rk2trace.1.gz" 2>/dev/null)
for mode in "--steps 1" "--attempts --steps 1" "--sweep 1e-2:1e-2:1 --steps 1"; do
    # shellcheck disable=SC2086
    header=$("$usr/bin/rk2trace" $mode | grep -v '^#' | head -n 1)
    grep -qE "(^| )$header( |$)" <<<"$page" \
        || fail "rk2trace.1 does not show the header rk2trace $mode prints: $header"
done
# The exit status: what each code's entry in EXIT STATUS says, for the code the program
# gives. Each entry starts with its code, at the start or after a sentence.
meaning() {  # page code
    MANWIDTH=200 man -l "$usr/share/man/man1/$1.1.gz" 2>/dev/null | sed -n '/^EXIT STATUS/,/^[A-Z]/p' | sed '1d;$d' \
        | tr -s ' \n' '  ' | perl -ne 'print "$1\n" while /(?:^|\. ) ?'"$2"' (.*?)(?=\. [0-9] |$)/g'
}
status() {  # expected words | program args...
    local words=$1; shift
    local code=0
    timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" </dev/null >/dev/null 2>&1 || code=$?
    local program
    program=$(basename "$1")
    meaning "$program" "$code" | grep -qi -- "$words" \
        || fail "$program.1 does not give exit status $code to ${*:2} (\"$words\"): $(meaning "$program" "$code")"
}
status "stop rule or the budget" "$usr/bin/rk2trace" --steps 3 --summary
status "make no sense" "$usr/bin/rk2trace" --xmin 5
status "bad command line" "$usr/bin/rk2trace" --frobnicate
status "does not end in .png" "$usr/bin/rk2trace" --plot run.txt
status "floating-point fault" "$usr/bin/rk2trace" --a 0 --summary
status "after --help" "$usr/bin/rk2trace" --help
status "no display" "$usr/bin/rk2demo"
status "option it does not take" "$usr/bin/rk2demo" --frobnicate
status "after --help" "$usr/bin/rk2demo" --help
# The synopses: rk2trace's page names the options its usage names, and rk2demo's page,
# which leaves out most of the entries' options, names none the program does not take.
options() { grep -o -- '--[a-z0-9]\+' | sort -u; }
synopsis() { MANWIDTH=200 man -l "$usr/share/man/man1/$1.1.gz" 2>/dev/null | sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' | options; }
usage() { env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/$1" --help </dev/null | sed -n '1,/--help$/p' | options; }
[ "$(synopsis rk2trace)" = "$(usage rk2trace)" ] \
    || fail "rk2trace.1's synopsis and rk2trace --help name other options: $(diff <(synopsis rk2trace) <(usage rk2trace) | grep '^[<>]' | tr '\n' ' ')"
unknown=$(comm -23 <(synopsis rk2demo) <(usage rk2demo))
[ -z "$unknown" ] || fail "rk2demo.1's synopsis names options rk2demo --help does not: $unknown"

