#!/usr/bin/env python3
"""Kills a headless run that writes saved progress at random moments, again and again, and checks
each time that the store opens sound and holds every write of every frame that had ended.

    kill_test.py GERMFLICK SCRIPT [RUNS] [SEED]

A write is acknowledged once its frame has ended: the stream printed a line of a later frame.
The store must then hold that write, or a later write of the same key. Exit 1 on the first run
that breaks this, naming it."""

import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time


def acknowledged(lines):
    """The last acknowledged value of each key, and every value each key was given afterwards."""
    events = []
    for line in lines:
        try:
            events.append(json.loads(line))
        except ValueError:
            break  # the line the kill cut short
    last_frame = max((e.get("frame", 0) for e in events), default=0)
    acked, later = {}, {}
    for e in events:
        if e.get("ev") != "key":
            continue
        key, value = e["key"], e["value"]
        if e["frame"] < last_frame:
            acked[key] = value
            later[key] = [value]
        else:
            later.setdefault(key, []).append(value)
    return acked, later


def same(a, b):
    return abs(float(a) - float(b)) <= 1e-3 * max(1.0, abs(float(a)))


def sim_words(germflick, script, store):
    return [germflick, "sim", "--prefs", store, "--all-keys", "--scene", "Joc", "--set", "Tutorial=int:1",
            "--map", "1", "--level", "1", "--script", script]


def whole_run_seconds(germflick, script):
    """How long an unkilled run takes on this build and machine (the quickest of three): the
    kills fall within it."""
    quickest = None
    for _ in range(3):
        with tempfile.TemporaryDirectory(prefix="germflick-kill-") as folder:
            started = time.monotonic()
            subprocess.run(sim_words(germflick, script, os.path.join(folder, "prefs.sqlite")),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            took = time.monotonic() - started
        quickest = took if quickest is None else min(quickest, took)
    return quickest


def one_run(germflick, script, folder, rng, window):
    """None-free: a text naming what broke, or (killed before its end, acknowledged writes)."""
    store = os.path.join(folder, "prefs.sqlite")
    out_path = os.path.join(folder, "out.jsonl")
    with open(out_path, "w") as out:
        # Lines written as they come, so that what the file holds is all the run wrote but the line
        # the kill cut (the store may hold writes the file lacks otherwise).
        # stdbuf preloads a library: a sanitizer build must be told that this is fine.
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0").lstrip(":")
        run = subprocess.Popen(["stdbuf", "-oL"] + sim_words(germflick, script, store), stdout=out,
                               stderr=subprocess.DEVNULL, env=env)
        time.sleep(rng.uniform(0.1 * window, window))
        run.send_signal(signal.SIGKILL)
        code = run.wait()
        killed = code == -signal.SIGKILL
        if code not in (0, -signal.SIGKILL):
            return "the run ended by itself with code %d" % code
    with open(out_path) as f:
        acked, later = acknowledged(f.read().splitlines())

    if os.environ.get("GF_KILL_TEST_DROP_LOG"):  # the test's own check: losing the log must be caught
        if os.path.exists(store + "-frames"):
            os.remove(store + "-frames")
    listed = subprocess.run([germflick, "prefs", "--prefs", store, "list"], capture_output=True, text=True)
    if listed.returncode != 0:
        return "the store did not open: " + listed.stderr.strip()
    if listed.stderr.strip():
        return "opening said: " + listed.stderr.strip()
    stored = {e["key"]: e["value"] for e in map(json.loads, listed.stdout.splitlines())}
    with sqlite3.connect(store) as db:
        check = db.execute("PRAGMA integrity_check").fetchone()[0]
    if check != "ok":
        return "integrity_check: " + check
    for key, value in acked.items():
        if key not in stored:
            return "lost %s (acknowledged as %s)" % (key, value)
        if not any(same(stored[key], v) for v in later[key]):
            return "%s holds %s; acknowledged %s, later %s" % (key, stored[key], value, later[key])
    return (killed, len(acked))


def main():
    germflick, script = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 100
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    rng = random.Random(seed)
    killed = writes = 0
    window = whole_run_seconds(germflick, script)
    for n in range(runs):
        with tempfile.TemporaryDirectory(prefix="germflick-kill-") as folder:
            result = one_run(germflick, script, folder, rng, window)
        if isinstance(result, str):
            print("run %d of seed %d: %s" % (n, seed, result), file=sys.stderr)
            return 1
        killed += 1 if result[0] else 0
        writes += result[1]
    print("%d runs, %d killed before their end; all %d acknowledged writes kept" % (runs, killed, writes))
    if killed == 0:
        print("no run was killed before its end: the test proved nothing", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
