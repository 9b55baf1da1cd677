#!/bin/sh
# Plays one scenario script through the simulator and checks the event stream it prints.
#   run_scenario.sh GERMFLICK SCRIPT [MAP LEVEL SEED]
# The script's "# expect: PATTERN" lines must each match a line of the stream, in the order
# given, each later than the one before. A "# then never: PATTERN" line must match no line
# after the one that met the expect line above it (or none at all, above the first expect);
# a "# never: PATTERN" line must match no line anywhere. Patterns are extended regular
# expressions. "# sim: OPTIONS" lines add options to the simulator's command line (without MAP,
# LEVEL and SEED they must name them). The run itself must end with exit code 0.
set -eu
germflick="$1"
script="$2"
out=$(mktemp)
checks="$out.checks"
trap 'rm -f "$out" "$checks"' EXIT

# shellcheck disable=SC2046
if [ $# -ge 5 ]; then
  set -- $(sed -n 's/^# sim: //p' "$script") --map "$3" --level "$4" --seed "$5"
else
  set -- $(sed -n 's/^# sim: //p' "$script")
fi
status=0
"$germflick" sim --scene Joc --fresh --set Tutorial=int:1 --script "$script" "$@" >"$out" || status=$?
if [ "$status" -ne 0 ]; then
  echo "$script: the simulator ended with exit code $status" >&2
  tail -n 5 "$out" >&2
  exit 1
fi

# One check a line, in the script's order: "expect", "then" or "never", a tab, the pattern.
sed -n -e 's/^# expect: /expect\t/p' -e 's/^# then never: /then\t/p' -e 's/^# never: /never\t/p' "$script" >"$checks"
if ! grep -q '^expect' "$checks"; then
  echo "$script: no expectations" >&2
  exit 1
fi

awk -F '\t' -v script="$script" -v next_expect=1 '
  FILENAME == ARGV[1] {
    if ($1 == "expect") expect[++expects] = $2
    else if ($1 == "then") { then_pattern[++thens] = $2; then_after[thens] = expects }
    else never[++nevers] = $2
    next
  }
  {
    # The "then never" checks of expects met on earlier lines apply to this one.
    for (i = 1; i <= thens; i++) {
      if (then_after[i] < next_expect && $0 ~ then_pattern[i]) {
        print script ": unwanted event after " expect[then_after[i]] ": " $0 > "/dev/stderr"; failed = 1
      }
    }
    for (i = 1; i <= nevers; i++) {
      if ($0 ~ never[i]) { print script ": unwanted event: " $0 > "/dev/stderr"; failed = 1 }
    }
    if (next_expect <= expects && $0 ~ expect[next_expect]) next_expect++
  }
  END {
    if (next_expect <= expects) {
      print script ": no event matching " expect[next_expect] " (after the ones before it)" > "/dev/stderr"
      failed = 1
    }
    exit failed
  }
' "$checks" "$out"
