#!/bin/sh
# Offscreen pictures of the moments a player must be able to read, at three screen shapes: a
# level's start in each vehicle; in bus level 1, aiming, a hit, a loss, a time-out, a pass and a
# win; the title screen, a locked ride pressed and the first tutorial clip. Each moment's script
# waits for its event, then shoots.
#   level_moments.sh GERMFLICK OUTDIR [SIZE ...]      (default sizes 1080x1920 1080x2400 1920x1080)
# shot draws offscreen, so no display is needed.
set -eu
germflick="$1"
out="$2"
shift 2
here=$(dirname "$0")
mkdir -p "$out"
[ "$#" -gt 0 ] || set -- 1080x1920 1080x2400 1920x1080
for size in "$@"; do
  level="--fresh --scene Joc --set Tutorial=int:1 --size $size"
  # shellcheck disable=SC2086
  {
    "$germflick" shot $level --map 1 --level 1 --seconds 0.5 --out "$out/start_bus_$size.png"
    "$germflick" shot $level --map 2 --level 11 --seconds 0.5 --out "$out/start_plane_$size.png"
    "$germflick" shot $level --map 3 --level 11 --seconds 0.5 --out "$out/start_metro_$size.png"
    for moment in aiming hit loss timeout pass win; do
      "$germflick" shot $level --map 1 --level 1 --script "$here/$moment.txt" --out "$out/${moment}_$size.png"
    done
    "$germflick" shot --fresh --scene Menu --size "$size" --seconds 1 --out "$out/menu_$size.png"
    "$germflick" shot --fresh --size "$size" --script "$here/locked.txt" --out "$out/locked_$size.png"
    "$germflick" shot --fresh --size "$size" --script "$here/clip.txt" --out "$out/clip_$size.png"
  }
done
