#!/usr/bin/env bash
# Checks the desktop entry and the AppStream file as installed under a prefix (usr/):
# both valid with no remark, and holding every key the desktop relies on to list, start
# and recognise the program. Arguments: the prefix folder and the package's version.
set -euo pipefail
usr=$1
version=$2
id=io.github.rk2demo.Rk2demo
desktop=$usr/share/applications/$id.desktop
metainfo=$usr/share/metainfo/$id.metainfo.xml

fail() { echo "check-desktop-files: $*" >&2; exit 1; }
key() { awk -v key="$1" 'index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$desktop"; }

echo "== desktop-file-validate"
# Its hints count too: a second main category, for one, lists the program twice in menus.
report=$(desktop-file-validate "$desktop" 2>&1) || { echo "$report" >&2; fail "desktop entry is not valid"; }
[ -z "$report" ] || { echo "$report" >&2; fail "desktop-file-validate remarks on the desktop entry"; }

[ "$(key Exec)" = rk2demo ] && [ -x "$usr/bin/rk2demo" ] || fail "Exec= does not start the installed rk2demo"
[ "$(key Icon)" = "$id" ] && compgen -G "$usr/share/icons/hicolor/*/apps/$id.png" >/dev/null \
    || fail "Icon= does not name the installed icon $id"
# Qt gives the windows the executable's name as their class: how a task bar finds the entry.
[ "$(key StartupWMClass)" = rk2demo ] || fail "StartupWMClass= is not rk2demo, the class of the program's windows"
[ "$(key Categories)" = "Education;Math;" ] || fail "Categories= is not the menu Education;Math;"
# A window program: started from the menu without a terminal beside it.
[ "$(key Type)" = Application ] || fail "Type= is not Application"
[ "$(key Terminal)" = false ] || fail "Terminal= is not false: the menu would open a terminal beside the window"
ru_name=$(sed -n 's|.*<name xml:lang="ru">\(.*\)</name>.*|\1|p' "$metainfo")
[ -n "$ru_name" ] && [ "$(key 'Name[ru]')" = "$ru_name" ] \
    || fail "Name[ru]= is not the Russian name of the AppStream file (${ru_name:-none})"

echo "== appstreamcli validate --no-net"
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || { echo "$report" >&2; fail "metainfo is not valid"; }
echo "$report"
# Software centres join the AppStream file and the desktop entry by this id.
[ "$(sed -n 's|^ *<id>\(.*\)</id> *$|\1|p' "$metainfo")" = "$id" ] || fail "metainfo's <id> is not $id, the desktop entry's id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "metainfo has no launchable naming the desktop entry $id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release of version $version"
