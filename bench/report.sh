#!/bin/sh
# Runs every benchmark of a release build, then the window's whole-process runs beside their
# floor, and prints one table: each figure next to its floor or goal, within or over.
#   sh bench/report.sh [BUILD_DIR]        (default build/release; `make bench` calls it)
# RUNS (default 7) is how many times the game and the floor each run, alternately; a figure of
# whole runs is the median. The window's rows need a display (DISPLAY or WAYLAND_DISPLAY; e.g.
# xvfb-run -a -s "-screen 0 1080x1920x24" make bench) and are skipped, saying so, without one.
# A row whose benchmark this build lacks reads "not measured". Exits 1 when a benchmark failed.
set -u

build=${1:-build/release}
runs=${RUNS:-7}
game=$build/app/germflick
tools=$build/bench/start
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
failed=0

# ---- the benchmark binaries: their usual console output, and each one's JSON kept -------------

for bench in "$build"/bench/*/bench_*; do
  [ -x "$bench" ] || continue
  echo "== $bench"
  if ! "$bench" --benchmark_out="$work/$(basename "$bench").json" --benchmark_out_format=json; then
    echo "== $bench failed"
    failed=1
  fi
done

# The value of KEY in the entry of benchmark NAME (or NAME/anything: NAME/iterations:2,
# NAME/manual_time) of a JSON report; nothing when there is none.
field() {
  [ -f "$1" ] || return 0
  awk -v name="$2" -v key="\"$3\":" '
    $1 == "\"name\":" { current = $2; gsub(/[",]/, "", current) }
    (current == name || index(current, name "/") == 1) && $1 == key {
      value = $2; gsub(/[",]/, "", value); print value; exit
    }
  ' "$1"
}

# The real time of benchmark NAME of a JSON report in milliseconds; nothing when there is none.
time_ms() {
  t=$(field "$1" "$2" real_time)
  [ -n "$t" ] || return 0
  awk -v t="$t" -v unit="$(field "$1" "$2" time_unit)" 'BEGIN {
    scale = (unit == "ns") ? 1e-6 : (unit == "us") ? 1e-3 : (unit == "s") ? 1e3 : 1
    printf "%.4f\n", t * scale
  }'
}

# A figure with three to five significant digits, without an exponent.
readable() {
  awk -v v="$1" 'BEGIN {
    a = (v < 0) ? -v : v
    if (a >= 1000) printf "%.0f", v; else if (a >= 10) printf "%.1f", v; else if (a >= 1) printf "%.2f", v
    else printf "%.4f", v
  }'
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The figure KEY of every line of a file of window_run lines, one a line.
figures() {
  grep -o "$2=[0-9.]*" "$1" | cut -d= -f2
}

# ---- the table ------------------------------------------------------------------------------

rows=$work/rows
: >"$rows"

# row WHAT FIGURE UNIT LIMIT HOW: a figure against a limit it must not pass; HOW tells the limit.
row() {
  if [ -z "$2" ] || [ -z "$4" ]; then
    printf '%s\t%s\t%s\t%s\n' "$1" "not measured" "$5" "-" >>"$rows"
    return
  fi
  verdict=$(awk -v f="$2" -v l="$4" 'BEGIN { print (f + 0 <= l + 0) ? "within" : "over" }')
  printf '%s\t%s %s\t<= %s %s (%s)\t%s\n' "$1" "$(readable "$2")" "$3" "$4" "$3" "$5" "$verdict" >>"$rows"
}

# skipped WHAT WHY: a row that could not be measured here.
skipped() {
  printf '%s\t%s\t%s\t%s\n' "$1" "not measured" "$2" "-" >>"$rows"
}

# ---- whole-process rows: the window against the floor, alternately, medians ----------------------

window_rows() {
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    for what in "start to first menu frame" "window memory, first menu frame" "window memory, level 2-11" \
      "idle CPU, still title screen"; do
      skipped "$what" "no display: run under one, e.g. xvfb-run"
    done
    return
  fi
  if [ ! -x "$tools/window_run" ] || [ ! -x "$tools/floor_window" ] || [ ! -f "$tools/libfirst_swap_probe.so" ]; then
    for what in "start to first menu frame" "window memory, first menu frame" "window memory, level 2-11" \
      "idle CPU, still title screen"; do
      skipped "$what" "no window tools in $tools"
    done
    return
  fi
  probe=$(cd "$tools" && pwd)/libfirst_swap_probe.so
  # The runs keep their progress in a folder of their own, not the player's.
  XDG_DATA_HOME=$work/data
  export XDG_DATA_HOME
  mkdir -p "$XDG_DATA_HOME"
  level="--scene Joc --map 2 --level 11 --set Tutorial=int:1 --seconds 3 --prefs $work/level.sqlite"

  echo "== the window and its floor, $runs runs each, alternately"
  # One of each first, not counted: the store is made, the disk caches are warm.
  "$tools/window_run" --probe "$probe" -- "$tools/floor_window" >/dev/null 2>>"$work/stderr"
  "$tools/window_run" --probe "$probe" -- "$game" >/dev/null 2>>"$work/stderr"
  i=0
  while [ "$i" -lt "$runs" ]; do
    "$tools/window_run" --probe "$probe" -- "$tools/floor_window" >>"$work/floor" 2>>"$work/stderr"
    "$tools/window_run" --probe "$probe" -- "$game" >>"$work/menu" 2>>"$work/stderr"
    # shellcheck disable=SC2086
    "$tools/window_run" -- "$game" $level >>"$work/level" 2>>"$work/stderr"
    i=$((i + 1))
  done
  for run in floor menu level; do
    if grep -qv '^exit=0 ' "$work/$run"; then
      echo "== some $run runs failed:"
      grep -v '^exit=0 ' "$work/$run"
      tail -5 "$work/stderr"
      failed=1
    fi
  done

  floor_ms=$(figures "$work/floor" first_frame_ms | median)
  floor_kib=$(figures "$work/floor" peak_rss_kib | median)
  menu_ms=$(figures "$work/menu" first_frame_ms | median)
  menu_kib=$(figures "$work/menu" peak_rss_kib | median)
  level_kib=$(figures "$work/level" peak_rss_kib | median)
  start_limit=$(awk -v f="$floor_ms" 'BEGIN { if (f != "") printf "%.1f", f * 1.3 }')
  mib() { [ -n "$1" ] && awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
  floor_mib=$(mib "$floor_kib")
  memory_limit=$(awk -v f="$floor_mib" 'BEGIN { if (f != "") printf "%.1f", f + 25 }')
  row "start to first menu frame" "$menu_ms" ms "$start_limit" "floor $floor_ms ms × 1.3"
  # The same runs pair by pair (each game run against the floor run just before it), so that a
  # drift of the machine's speed over the runs moves both sides of each ratio alike.
  pair_ratio=$(paste -d ' ' "$work/floor" "$work/menu" | awk '{
    f = ""; m = ""
    for (i = 1; i <= NF; i++) if ($i ~ /^first_frame_ms=/) { v = substr($i, 16); if (f == "") f = v; else m = v }
    if (f > 0 && m != "") print m / f
  }' | median)
  row "  the same, median of the runs' ratios to the floor" "$pair_ratio" "×" 1.3 "one floor run before each"
  row "window memory, first menu frame" "$(mib "$menu_kib")" MiB "$memory_limit" "floor $floor_mib MiB + 25"
  row "window memory, level 2-11" "$(mib "$level_kib")" MiB "$memory_limit" "floor $floor_mib MiB + 25"

  # A still title screen: the game's CPU over three seconds, one second after its first frame.
  i=0
  while [ "$i" -lt 3 ]; do
    "$tools/window_run" --probe "$probe" --idle-seconds 3 -- "$game" >>"$work/idle" 2>>"$work/stderr"
    i=$((i + 1))
  done
  row "idle CPU, still title screen" "$(figures "$work/idle" cpu_percent | median)" "% of a core" 2 "near 0"
}

window_rows

level_minutes=$work/bench_level_minutes.json
row "60 s level headless, left alone, worst" "$(field "$level_minutes" BM_MinuteOfEveryLevelLeftAlone worst_ms)" ms 5 \
  "goal"
row "60 s level headless, 20 throws, worst" \
  "$(field "$level_minutes" BM_MinuteOfEveryLevelWithTwentyThrows worst_ms)" ms 20 "goal"
row "building level 2-11" "$(time_ms "$work/bench_level.json" BM_BuildLargestLevel)" ms 1 "goal"
row "building level 2-11, a process's first" "$(time_ms "$work/bench_level.json" BM_FirstBuildLargestLevel)" ms 1 \
  "goal"
for frame in BM_FrameWithTwelveWrites BM_FrameWithTwelveWritesColdCache BM_SessionStart; do
  row "store frame commit, worst ($frame)" "$(field "$work/bench_prefs.json" "$frame" worst_us)" us 100 "goal"
  row "  the same with preempted frames" "$(field "$work/bench_prefs.json" "$frame" worst_wall_us)" us 100 "goal"
done
row "  floor: the same frames in memory, no disk" \
  "$(field "$work/bench_prefs.json" BM_FrameWithTwelveWritesInMemory worst_us)" us 100 "goal"
row "store frame commit, a session's first frame" "$(field "$work/bench_prefs.json" BM_SessionStart first_us)" us 100 \
  "goal"

echo
echo "== each figure next to its floor or goal"
awk -F '\t' '
  BEGIN { printf "%-62s %-20s %-44s %s\n", "what", "figure", "floor / goal", "" }
  { printf "%-62s %-20s %-44s %s\n", $1, $2, $3, $4 }
' "$rows"
exit "$failed"
