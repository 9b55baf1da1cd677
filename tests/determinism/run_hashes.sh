#!/bin/sh
# The event streams of a few fixed runs, one line each: "NAME SHA256". A change of behaviour
# anywhere shows here as a changed hash, whichever build or machine made it.
#   run_hashes.sh GERMFLICK            print the hashes
#   run_hashes.sh GERMFLICK --check    compare them with hashes.txt beside this script; exit 1
#                                      naming each run that differs
# When a change of behaviour is meant, write the file again:
#   sh tests/determinism/run_hashes.sh build/release/app/germflick > tests/determinism/hashes.txt
set -eu
germflick="$1"
here=$(dirname "$0")
throws="$here/../../tools/streams/throws.txt"

hashes() {
  for run in "bus 1 1" "plane 2 11" "metro 3 11"; do
    # shellcheck disable=SC2086
    set -- $run
    sum=$("$germflick" sim --fresh --scene Joc --set Tutorial=int:1 --map "$2" --level "$3" --seed 3 \
      --script "$throws" | sha256sum | cut -d' ' -f1)
    echo "$1 $sum"
  done
  sum=$("$germflick" sim --fresh --seed 3 --seconds 20 | sha256sum | cut -d' ' -f1)
  echo "menu $sum"
}

if [ "${2:-}" != "--check" ]; then
  hashes
  exit 0
fi
now=$(mktemp)
trap 'rm -f "$now"' EXIT
hashes >"$now"
if ! diff "$here/hashes.txt" "$now" >/dev/null; then
  echo "the event streams changed (expected, then now):" >&2
  diff "$here/hashes.txt" "$now" >&2 || true
  echo "if the change of behaviour is meant, write $here/hashes.txt again (see this script)" >&2
  exit 1
fi
