#!/bin/sh
# Plays one scenario script through the simulator and checks the event stream it prints.
#   run_scenario.sh GERMFLICK SCRIPT MAP LEVEL SEED
# The script's "# expect: PATTERN" lines must each match a line of the stream, in the order
# given, each later than the one before; its "# never: PATTERN" lines must match none. Patterns
# are extended regular expressions. The run itself must end with exit code 0.
set -eu
germflick="$1"
script="$2"
out=$(mktemp)
trap 'rm -f "$out"' EXIT

status=0
"$germflick" sim --scene Joc --fresh --map "$3" --level "$4" --set Tutorial=int:1 --seed "$5" --script "$script" \
  >"$out" || status=$?
if [ "$status" -ne 0 ]; then
  echo "$script: the simulator ended with exit code $status" >&2
  tail -n 5 "$out" >&2
  exit 1
fi

sed -n 's/^# expect: //p' "$script" >"$out.expect"
sed -n 's/^# never: //p' "$script" >"$out.never"
trap 'rm -f "$out" "$out.expect" "$out.never"' EXIT
if [ ! -s "$out.expect" ]; then
  echo "$script: no expectations" >&2
  exit 1
fi

awk -v script="$script" -v next_expect=1 '
  FILENAME == ARGV[1] { expect[++expects] = $0; next }
  FILENAME == ARGV[2] { never[++nevers] = $0; next }
  {
    if (next_expect <= expects && $0 ~ expect[next_expect]) next_expect++
    for (i = 1; i <= nevers; i++) {
      if ($0 ~ never[i]) { print script ": unwanted event: " $0 > "/dev/stderr"; failed = 1 }
    }
  }
  END {
    if (next_expect <= expects) {
      print script ": no event matching " expect[next_expect] " (after the ones before it)" > "/dev/stderr"
      failed = 1
    }
    exit failed
  }
' "$out.expect" "$out.never" "$out"
