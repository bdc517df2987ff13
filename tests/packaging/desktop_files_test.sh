#!/usr/bin/env bash
# scripts/check-desktop-files.sh passes the desktop entry and the AppStream file as they
# are, and fails, naming what is wrong, when any key the desktop relies on is taken away
# or changed. Arguments: the source folder and the package's version.
set -euo pipefail
source=$1
version=$2
id=io.github.rk2demo.Rk2demo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# An installed prefix with the real files; the programs and the icon need only be there.
stage() {
    rm -rf "$work/usr"
    mkdir -p "$work/usr/bin" "$work/usr/share/applications" "$work/usr/share/metainfo" \
             "$work/usr/share/icons/hicolor/48x48/apps"
    install -m 755 /dev/null "$work/usr/bin/rk2demo"
    touch "$work/usr/share/icons/hicolor/48x48/apps/$id.png"
    cp "$source/packaging/$id.desktop" "$work/usr/share/applications/"
    cp "$source/packaging/$id.metainfo.xml" "$work/usr/share/metainfo/"
}
check() { "$source/scripts/check-desktop-files.sh" "$work/usr" "$version" 2>&1 >/dev/null; }

stage
check || { echo "FAIL: the files as they are do not pass"; exit 1; }
echo "pass: the files as they are"

failures=0
# file (desktop or metainfo) | sed expression | what the failure must name
cases=(
    "desktop|/^Categories=/d|Categories="
    "desktop|s/^Categories=.*/Categories=Education;Science;Math;/|more than one main category"
    "desktop|/^StartupWMClass=/d|StartupWMClass="
    "desktop|s/^StartupWMClass=.*/StartupWMClass=Rk2demo/|StartupWMClass="
    "desktop|/^Exec=/d|Exec"
    "desktop|/^Icon=/d|Icon="
    "desktop|/^Name\[ru\]=/d|Name[ru]="
    "desktop|s/^Name\[ru\]=.*/Name[ru]=Контроль шага/|Name[ru]="
    "desktop|s/^Terminal=false/Terminal=true/|Terminal="
    "desktop|/^Terminal=/d|Terminal="
    "metainfo|s#<id>[^<]*</id>#<id>io.github.rk2demo.rk2demo</id>#|<id>"
    "metainfo|/<launchable /d|launchable"
    "metainfo|/<releases>/,/<\/releases>/d|release"
    "metainfo|s/<release version=\"[^\"]*\"/<release version=\"0.1\"/|release"
)
for case in "${cases[@]}"; do
    IFS='|' read -r file edit named <<<"$case"
    stage
    case $file in
        desktop) target=$work/usr/share/applications/$id.desktop ;;
        metainfo) target=$work/usr/share/metainfo/$id.metainfo.xml ;;
    esac
    sed -i "$edit" "$target"
    if cmp -s "$target" "$source/packaging/$(basename "$target")"; then
        echo "FAIL: $file: '$edit' changes nothing"; failures=$((failures + 1))
    elif report=$(check); then
        echo "FAIL: $file: '$edit' passes"; failures=$((failures + 1))
    elif ! grep -qF -- "$named" <<<"$report"; then
        echo "FAIL: $file: '$edit' fails without naming $named: $report"; failures=$((failures + 1))
    else
        echo "pass: $file: '$edit' fails: $(tail -n 1 <<<"$report")"
    fi
done
echo "$(( ${#cases[@]} + 1 - failures )) passed, $failures failed"
[ "$failures" -eq 0 ]
