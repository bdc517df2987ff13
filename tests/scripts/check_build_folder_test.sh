#!/usr/bin/env bash
# scripts/check-build-folder.sh as a user meets it: run as a non-root user (nobody,
# through setpriv) on build folders that root left behind, whole or in part, and on
# ones that are fine; run as root it lets everything pass. Each case compares the exact
# message and exit code. Making root's folders needs root: run as anyone else, the test
# says so and is skipped. Argument: the source folder.
set -euo pipefail
source=$1
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: the cases need root, to leave root's folders behind and to run the check as another user"
    exit 77
fi
user=nobody
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$source/scripts/check-build-folder.sh" "$work/"
chmod 755 "$work/check-build-folder.sh"

as_user() { setpriv --reuid="$user" --regid=nogroup --clear-groups "$@"; }

# A checkout that belongs to the user, with a space in its path as a user's may have.
home="$work/the user"
mkdir "$home"
chown "$user": "$home"

# The folders of each case, made afresh: "user:" or "root:" and the paths, relative to $home.
make() {
    rm -rf "${home:?}"/*
    for entry in "$@"; do
        owner=${entry%%:*} path=$home/${entry#*:}
        case $path in
            */) mkdir -p "$path" ;;
            *) mkdir -p "$(dirname "$path")"; touch "$path" ;;
        esac
        [ "$owner" = root ] || owner=$user
        chown "$owner": "$path"
    done
}

message() {  # folder, the path in the way, its owner, what to hand back
    local fix=${4:-$1}
    local why="(A run as root leaves its build folder to root.) Make it yours again:"
    [ -n "${4:-}" ] && why="Make the folder it goes in yours:"
    printf '%s\n' "Cannot build in $1: $2 belongs to $3, not to you ($user)." "$why" "" \
        "    sudo chown -R $user: $(printf '%q' "$fix")" "" "or start again from a fresh clone."
}

b=$home/build
# what | who runs it | folders made (user:/root: paths under $home; a folder ends in /) |
# the folders checked (under $home) | exit code | standard error
cases=(
    "a build folder of the user's own^user^user:build/ user:build/CMakeCache.txt^build^0^"
    "no build folder yet, in the user's checkout^user^^build^0^"
    "a build folder left to root^user^root:build/ root:build/CMakeCache.txt^build^1^$(message "$b" "$b" root)"
    "the user's folder with root's file inside^user^user:build/ user:build/ui/ root:build/ui/rk2demo^build^1^$(message "$b" "$b/ui/rk2demo" root)"
    "root's folder deep inside that the user may write to but not read^user^user:build/ user:build/deep/ root:build/deep/private/^build^1^$(message "$b" "$b/deep/private" root)"
    "no build folder yet, in a folder of root's^user^root:parent/^parent/build^1^$(message "$home/parent/build" "$home/parent" root "$home/parent")"
    "the second of two folders left to root^user^user:build/ root:build-wasm/^build build-wasm^1^$(message "$home/build-wasm" "$home/build-wasm" root)"
    "root, on root's folder^root^root:build/ root:build/CMakeCache.txt^build^0^"
)

failures=0
for case in "${cases[@]}"; do
    IFS='^' read -r -d '' what who folders arguments code err <<<"$case" || true
    err=${err%$'\n'}
    read -r -a entries <<<"$folders"
    make "${entries[@]}"
    [ ! -d "$home/build/deep/private" ] || chmod 733 "$home/build/deep/private"
    read -r -a names <<<"$arguments"
    checked=("${names[@]/#/$home/}")
    status=0
    if [ "$who" = user ]; then
        (cd "$home" && as_user "$work/check-build-folder.sh" "${checked[@]}") 2>"$work/err" >/dev/null || status=$?
    else
        (cd "$home" && "$work/check-build-folder.sh" "${checked[@]}") 2>"$work/err" >/dev/null || status=$?
    fi
    if [ "$status" != "$code" ]; then
        echo "FAIL: $what: exit code $status, not $code"; cat "$work/err"; failures=$((failures + 1))
    elif [ "$(cat "$work/err")" != "$err" ]; then
        echo "FAIL: $what: message"; diff <(echo "$err") "$work/err" || true; failures=$((failures + 1))
    else
        echo "pass: $what: exit $status"
    fi
done
echo "$(( ${#cases[@]} - failures )) passed, $failures failed"
[ "$failures" -eq 0 ]
