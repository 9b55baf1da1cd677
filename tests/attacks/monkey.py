#!/usr/bin/env python3
"""A seeded monkey: random touches, drags and waits over both scenes through the simulator,
failing on a crash, a sanitizer's report, a hang or an "error in" line of the game's log.

    monkey.py GERMFLICK [RUNS] [SEED] [SECONDS]

Each run plays SECONDS of game time (default 60) from a fresh store, in the menu or a random
level, with a script drawn from its own seed (printed with a failure, to play it again)."""

import random
import subprocess
import sys
import tempfile

SIZES = [(1080, 1920), (1080, 2400), (1920, 1080), (720, 1280)]


def script_for(rng, seconds, size):
    w, h = size
    lines, t = [], 0.0
    while t < seconds:
        kind = rng.random()
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        if kind < 0.45:  # a tap anywhere: buttons, sliders, panels or the scene
            lines += ["touch began %.1f %.1f" % (x, y), "touch ended %.1f %.1f" % (x, y)]
            t += 2 / 60
        elif kind < 0.75:  # a throw's drag from the centre, any way and length
            lines.append("drag %d %d %.2f" % (rng.randint(-1200, 1200), rng.randint(-400, 1400), rng.uniform(0, 0.6)))
            t += 0.3
        elif kind < 0.85:  # a finger held and moved about
            lines.append("touch began %.1f %.1f" % (x, y))
            for _ in range(rng.randint(1, 6)):
                lines.append("touch moved %.1f %.1f" % (rng.uniform(0, w), rng.uniform(0, h)))
            lines.append("touch %s %.1f %.1f" % (rng.choice(["ended", "cancelled"]), x, y))
            t += 0.1
        else:
            wait = rng.choice([0.1, 0.5, 1, 2, 4])
            lines.append("wait %s" % wait)
            t += wait
    return "\n".join(lines) + "\n"


def one_run(germflick, seed, seconds):
    rng = random.Random(seed)
    size = rng.choice(SIZES)
    words = [germflick, "sim", "--fresh", "--seed", str(seed), "--size", "%dx%d" % size,
             "--seconds", str(seconds), "--ad-fill", rng.choice(["always", "never", "random"]),
             "--script", "-"]
    if rng.random() < 0.7:
        mapa = rng.randint(0, 3)
        level = 1 if mapa == 0 else rng.randint(1, 12)
        words += ["--scene", "Joc", "--map", str(mapa), "--level", str(level),
                  "--set", "Tutorial=int:%d" % rng.randint(0, 1)]
    script = script_for(rng, seconds, size)
    try:
        run = subprocess.run(words, input=script, capture_output=True, text=True, timeout=120)
    except subprocess.TimeoutExpired:
        return "hung (no end within 120 s)"
    if run.returncode != 0:
        return "ended with code %d: %s" % (run.returncode, run.stderr.strip()[-400:])
    for marker in ("ERROR: AddressSanitizer", "runtime error:", "ThreadSanitizer", "LeakSanitizer"):
        if marker in run.stderr:
            return "a sanitizer's report: " + run.stderr.strip()[-600:]
    for line in run.stdout.splitlines():
        if '"ev":"log"' in line and "error in" in line:
            return "the game logged an error: " + line
    return None


def main():
    germflick = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    first = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 60
    for seed in range(first, first + runs):
        failure = one_run(germflick, seed, seconds)
        if failure:
            print("monkey seed %d: %s" % (seed, failure), file=sys.stderr)
            return 1
    print("%d monkey runs of %g s each, seeds %d to %d: no crash, report, hang or logged error"
          % (runs, seconds, first, first + runs - 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
