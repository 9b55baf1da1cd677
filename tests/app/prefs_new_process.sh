#!/bin/sh
# A value written by one germflick process is read by the next; a garbage store starts cleanly.
set -eu
germflick="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$germflick" prefs --prefs "$dir/p.sqlite" set Level int:3
test "$("$germflick" prefs --prefs "$dir/p.sqlite" get Level)" = 3

printf 'garbage' > "$dir/g.sqlite"
err=$("$germflick" prefs --prefs "$dir/g.sqlite" get Level 2>&1 >/dev/null)
echo "$err" | grep -q "kept it as"
ls "$dir" | grep -q '^g.sqlite.corrupt'

status=0
"$germflick" prefs --prefs "$dir/p.sqlite" set Level 3 2>/dev/null || status=$?
test "$status" = 2
