#!/usr/bin/env bash
# scripts/install-deps.sh against package lists of our own: which set each option reads,
# what it says and how it ends when packages are missing or not, run as root or not, with
# and without --check. The real dpkg-query answers (bash and coreutils are installed on
# any Debian, rk2-no-such-package nowhere); id and apt-get are stand-ins, so that no
# case depends on who runs the test and none installs anything. Argument: the source folder.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A checkout of our own, reached through a path with a space, as a user's may be.
checkout="$work/my checkout"
mkdir -p "$checkout/scripts" "$work/bin"
cp "$source/scripts/install-deps.sh" "$checkout/scripts/"
script=$checkout/scripts/install-deps.sh
quoted=$(printf '%q' "$script")

# id -u answers $FAKE_UID; apt-get writes its arguments to apt.log.
cat >"$work/bin/id" <<'STUB'
#!/bin/sh
[ "$1" = -u ] && { echo "$FAKE_UID"; exit 0; }
exec /usr/bin/id "$@"
STUB
cat >"$work/bin/apt-get" <<STUB
#!/bin/sh
echo "apt-get \$*" >>"$work/apt.log"
STUB
chmod +x "$work/bin/id" "$work/bin/apt-get"

lists=(
    # 0: every set installed; cmake-like duplicates (bash) stand in two sets.
    $'# a comment\n[run]\nbash   # the shell\ncoreutils\n\n[web]\nbash\n[tests]\ndpkg'
    # 1: one package of the run set missing.
    $'[run]\nbash\nrk2-no-such-package\n[web]\ncoreutils\n[tests]\ndpkg'
    # 2: one package of the web set missing, one of the test set, one in both.
    $'[run]\nbash\n[web]\nrk2-web-only\nrk2-shared\n[tests]\nrk2-shared\nrk2-tests-only'
    # 3: a package before any set.
    $'bash\n[run]\ncoreutils\n[web]\n[tests]'
    # 4: no [web] set.
    $'[run]\nbash\n[tests]\ndpkg'
)

missing_message() {  # set name, option, packages
    printf '%s\n' "Missing Debian packages of the $1: $3" \
        "Install them as root, then run this again as yourself:" "" \
        "    sudo $quoted${2:+ $2}" "or: su -c '$quoted${2:+ $2}'"
}

# list ^ uid ^ arguments ^ exit code ^ standard output ^ standard error ^ apt-get calls
cases=(
    "0^0^^0^All 2 packages of the run set are installed: nothing to do.^^"
    "0^1000^^0^All 2 packages of the run set are installed: nothing to do.^^"
    "0^0^--check^0^^^"
    "0^0^--web^0^All 1 packages of the web set are installed: nothing to do.^^"
    "0^0^--tests^0^All 3 packages of the test set are installed: nothing to do.^^"
    "0^1000^--check --tests^0^^^"
    "1^1000^--check^1^^$(missing_message "run set" "" rk2-no-such-package)^"
    "1^0^--check^1^^$(missing_message "run set" "" rk2-no-such-package)^"
    "1^1000^^1^^$(missing_message "run set" "" rk2-no-such-package)^"
    "1^1000^--check --web^0^^^"
    "1^1000^--tests --check^1^^$(missing_message "test set" --tests rk2-no-such-package)^"
    "1^0^^0^Installing 1 missing packages of the run set: rk2-no-such-package^^apt-get update -q
apt-get install -y -q --no-install-recommends rk2-no-such-package"
    "2^1000^--check^0^^^"
    "2^1000^--check --web^1^^$(missing_message "web set" --web "rk2-web-only rk2-shared")^"
    "2^1000^--check --tests^1^^$(missing_message "test set" --tests "rk2-web-only rk2-shared rk2-tests-only")^"
    "2^0^--tests^0^Installing 3 missing packages of the test set: rk2-web-only rk2-shared rk2-tests-only^^apt-get update -q
apt-get install -y -q --no-install-recommends rk2-web-only rk2-shared rk2-tests-only"
    "3^0^--check^2^^$checkout/scripts/debian-packages.txt: bash stands in no set^"
    "4^0^--check --web^2^^$checkout/scripts/debian-packages.txt has no [web] set^"
    "4^0^--check --tests^2^^$checkout/scripts/debian-packages.txt has no [web] set^"
    "0^0^--install^2^^usage: install-deps.sh [--check] [--web | --tests]^"
)

failures=0
for case in "${cases[@]}"; do
    IFS="^" read -r -d '' list uid arguments code out err apt <<<"$case" || true
    apt=${apt%$'\n'}
    printf '%s\n' "${lists[$list]}" >"$checkout/scripts/debian-packages.txt"
    rm -f "$work/apt.log"
    status=0
    # From another folder, as su - leaves one: the script finds its list by itself.
    (cd / && FAKE_UID=$uid PATH="$work/bin:$PATH" "$script" $arguments) \
        >"$work/out" 2>"$work/err" || status=$?
    got_apt=$(cat "$work/apt.log" 2>/dev/null || true)
    what="list $list, uid $uid, '$arguments'"
    if [ "$status" != "$code" ]; then
        echo "FAIL: $what: exit code $status, not $code"; cat "$work/err"; failures=$((failures + 1))
    elif [ "$(cat "$work/out")" != "$out" ]; then
        echo "FAIL: $what: standard output"; diff <(echo "$out") "$work/out" || true; failures=$((failures + 1))
    elif [ "$(cat "$work/err")" != "$err" ]; then
        echo "FAIL: $what: standard error"; diff <(echo "$err") "$work/err" || true; failures=$((failures + 1))
    elif [ "$got_apt" != "$apt" ]; then
        echo "FAIL: $what: apt-get calls"; diff <(echo "$apt") <(echo "$got_apt") || true; failures=$((failures + 1))
    else
        echo "pass: $what: exit $status"
    fi
done

# The real list: every set is there, and each of its packages stands in one.
status=0
report=$(cd / && FAKE_UID=1000 PATH="$work/bin:$PATH" "$source/scripts/install-deps.sh" --check --tests 2>&1) || status=$?
if [ "$status" = 2 ]; then
    echo "FAIL: the project's own list: $report"; failures=$((failures + 1))
else
    echo "pass: the project's own list reads"
fi

echo "$(( ${#cases[@]} + 1 - failures )) passed, $failures failed"
[ "$failures" -eq 0 ]
