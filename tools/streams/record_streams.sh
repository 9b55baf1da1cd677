#!/bin/sh
# Records the event streams of a fixed set of simulator runs into a folder, one file a run, so
# that two builds can be compared byte for byte (diff -r) after a change that must not alter
# behaviour:  record_streams.sh GERMFLICK OUTDIR
set -eu
germflick="$1"
out="$2"
here=$(dirname "$0")
scenarios="$here/../../tests/scenarios"
mkdir -p "$out"

run() {
  name="$1"
  shift
  "$germflick" sim --fresh "$@" >"$out/$name.jsonl" 2>&1 || echo "exit $?" >>"$out/$name.jsonl"
}

# The scenarios of the test suite, with the map, level and seed they are played with.
sed -n 's/^ *"\([a-z_]*\) \([0-9]*\) \([0-9]*\) \([0-9]*\)".*/\1 \2 \3 \4/p' "$scenarios/CMakeLists.txt" |
  while read -r name map level seed; do
    # shellcheck disable=SC2046
    run "scenario_$name" --scene Joc --set Tutorial=int:1 --script "$scenarios/$name.txt" \
      $(sed -n 's/^# sim: //p' "$scenarios/$name.txt") --map "$map" --level "$level" --seed "$seed"
  done

# A minute of one level a vehicle, left alone and with twenty throws, on two screen shapes.
for level in "1 9" "2 11" "3 11"; do
  set -- $level
  tag="$1-$2"
  run "idle_$tag" --scene Joc --set Tutorial=int:1 --map "$1" --level "$2" --seconds 60
  run "throws_$tag" --scene Joc --set Tutorial=int:1 --map "$1" --level "$2" --script "$here/throws.txt"
  run "throws_tall_$tag" --scene Joc --set Tutorial=int:1 --map "$1" --level "$2" --size 1080x2400 \
    --script "$here/throws.txt" --seed 7
done

# The menus at rest and the tutorial from the title screen.
run menu_idle --seconds 20
run menu_tutorial --seconds 30 --script "$scenarios/tutorial_won.txt"
