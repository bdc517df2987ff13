#!/usr/bin/env bash
# Before a build: the given build folders must be writable, all the way down, by whoever
# runs the build. One made by an earlier run as root locks its owner out, and CMake or
# cpack would fail only half-way; this says whose it is and how to mend it.
set -euo pipefail
[ "$(id -u)" -ne 0 ] || exit 0
me=$(id -un)
for folder in "$@"; do
    if [ -e "$folder" ]; then
        blocked=$(find "$folder" \( \! -writable -o \! -readable \) -print -quit 2>/dev/null || true)
    else
        parent=$(dirname "$folder")
        [ -w "$parent" ] && blocked= || blocked=$parent
    fi
    [ -n "$blocked" ] || continue
    owner=$(stat -c %U "$blocked")
    fix=$folder
    why="(A run as root leaves its build folder to root.) Make it yours again:"
    if [ ! -e "$folder" ]; then
        fix=$(dirname "$folder")
        why="Make the folder it goes in yours:"
    fi
    cat >&2 <<MESSAGE
Cannot build in $folder: $blocked belongs to $owner, not to you ($me).
$why

    sudo chown -R $me: $(printf '%q' "$fix")

or start again from a fresh clone.
MESSAGE
    exit 1
done
