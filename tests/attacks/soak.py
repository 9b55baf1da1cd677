#!/usr/bin/env python3
"""A soak: one windowed game process under Xvfb played by the seeded monkey of soak_monkey.py
for a given wall time, its memory sampled at regular intervals.

    soak.py GERMFLICK [--minutes M] [--seed S] [--interval SECONDS] [--max-growth R] [--no-ratio]

The game keeps its store where a player's is, in a data folder of its own under a temporary
folder, and prints its event stream. Each sample (printed as it is taken) holds the process's
resident memory (VmRSS), its peak (VmHWM), its address space (VmSize), its anonymous resident
memory, threads and open files, the store's files, the data folder, the recorded replays (a
scripted session records none, so any would be a fault) and the game's clock. At the end the soak asks the game to close, as the window's close button does,
and prints the scenes, levels and outcomes the run went through.

It fails on a crash, a sanitizer's report, a hang (no event for --hang-seconds, or no end within
a minute of the request to close), an "error in" line of the game's log, a run that misses a
scene or stays in one longer than --longest-stay minutes, and, unless --no-ratio, when the
resident memory at the end exceeds --max-growth times the sample at 1/12 of the run (the
10-minute mark of a 2-hour run)."""

import argparse
import glob
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # no __pycache__ beside the sources
from soak_monkey import monkey_script, read_countdowns, read_routes, winning_routes  # noqa: E402

SANITIZER_MARKERS = ("ERROR: AddressSanitizer", "runtime error:", "ThreadSanitizer", "LeakSanitizer")
MAP_NAMES = {0: "tutorial", 1: "bus", 2: "plane", 3: "metro"}
SKIPPED = 77  # CTest's code for a test that cannot run here
CLOSING_SECONDS = 60


class Watch:
    """Reads the game's event stream as it comes: the scenes, levels and outcomes of the run,
    the time of the last event, and the first line that reports an error."""

    def __init__(self, stream):
        self.lock = threading.Lock()
        self.last_event = time.monotonic()
        self.events = 0
        self.scene = None
        self.scene_since = time.monotonic()
        self.longest_stay = {}
        self.scene_changes = 0
        self.level_loads = {}
        self.outcomes = {}
        self.keys = {}
        self.error = None
        self.summary = None
        self.game_seconds = 0.0
        self.thread = threading.Thread(target=self.read, args=(stream,), daemon=True)
        self.thread.start()

    def read(self, stream):
        for line in stream:
            with self.lock:
                self.take(line)

    def take(self, line):
        now = time.monotonic()
        self.last_event = now
        self.events += 1
        if line.startswith('{"t":'):
            try:
                self.game_seconds = float(line[5:line.index(",")])
            except ValueError:
                pass
        if '"ev":"log"' in line and "error in" in line and self.error is None:
            self.error = line.strip()
        if '"ev":"' not in line or '"ev":"log"' in line:
            return
        try:
            event = json.loads(line)
        except ValueError:
            return
        kind = event.get("ev")
        if kind == "key" and event.get("key") in ("Mapa", "Level"):
            self.keys[event["key"]] = event.get("value")
        elif kind == "scene":
            self.enter(event.get("name"), now)
        elif kind == "outcome":
            self.outcomes[event.get("kind")] = self.outcomes.get(event.get("kind"), 0) + 1
        elif kind == "summary":
            self.summary = event

    def enter(self, scene, now):
        """A scene loaded; a level started again is a load but no change of scene."""
        if scene != self.scene:
            self.close_stay(now)
            self.scene_changes += self.scene is not None
            self.scene, self.scene_since = scene, now
        if scene == "Joc":
            level = "%s-%s" % (MAP_NAMES.get(self.keys.get("Mapa"), self.keys.get("Mapa")), self.keys.get("Level"))
            self.level_loads[level] = self.level_loads.get(level, 0) + 1

    def close_stay(self, now):
        if self.scene is not None:
            stay = now - self.scene_since
            self.longest_stay[self.scene] = max(self.longest_stay.get(self.scene, 0), stay)

    def snapshot(self):
        with self.lock:
            self.close_stay(time.monotonic())
            return {"scene": self.scene, "events": self.events, "game": self.game_seconds,
                    "quiet": time.monotonic() - self.last_event}


def proc_status(pid):
    """The memory figures of /proc/PID/status, in kB, and the thread count."""
    fields = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            name, _, value = line.partition(":")
            if name in ("VmRSS", "VmHWM", "VmSize", "RssAnon", "Threads"):
                fields[name] = int(value.split()[0])
    return fields


def bytes_of(paths):
    """The total size of the files among paths; one removed meanwhile counts nothing."""
    total = 0
    for path in paths:
        try:
            total += os.path.getsize(path) if os.path.isfile(path) else 0
        except OSError:
            pass
    return total


def folder_bytes(folder):
    return bytes_of(os.path.join(root, name) for root, _, files in os.walk(folder) for name in files)


def store_bytes(store):
    return bytes_of(glob.glob(store + "*"))


def sample(pid, started, store, data, watch):
    status = proc_status(pid)
    seen = watch.snapshot()
    return {
        "minute": (time.monotonic() - started) / 60,
        "rss": status["VmRSS"], "hwm": status["VmHWM"], "size": status["VmSize"], "anon": status.get("RssAnon", 0),
        "threads": status["Threads"], "fds": len(os.listdir("/proc/%d/fd" % pid)),
        "store": store_bytes(store), "data": folder_bytes(data),
        "replays": len(glob.glob(os.path.join(data, "germflick", "replays", "*"))),
        "scene": seen["scene"], "events": seen["events"], "game": seen["game"],
    }


class Failure(Exception):
    """What ends a soak early: a crash, a hang, a game that never started."""


def game_pid(runner, germflick, within_seconds=60):
    """The game's process under xvfb-run (the Popen runner): its descendant running germflick."""
    parent = runner.pid
    wanted = os.path.realpath(germflick)
    deadline = time.monotonic() + within_seconds
    while time.monotonic() < deadline:
        if runner.poll() is not None:
            raise Failure("the game ended at its start with code %d" % runner.returncode)
        family, found = {parent}, True
        while found:
            found = False
            for entry in os.listdir("/proc"):
                if not entry.isdigit() or int(entry) in family:
                    continue
                try:
                    with open("/proc/%s/stat" % entry) as f:
                        ppid = int(f.read().rsplit(")", 1)[1].split()[1])
                except (OSError, IndexError, ValueError):
                    continue
                if ppid in family:
                    family.add(int(entry))
                    found = True
        for pid in family - {parent}:
            try:
                if os.path.realpath("/proc/%d/exe" % pid) == wanted:
                    return pid
            except OSError:
                continue
        time.sleep(0.2)
    raise Failure("the game's process did not start within %d s" % within_seconds)


def game_environment(data):
    env = dict(os.environ)
    env["XDG_DATA_HOME"] = data
    env.setdefault("ALSOFT_DRIVERS", "null")  # a sound device that mixes and plays nowhere
    env.setdefault("LP_NUM_THREADS", "2")     # the software rasteriser on two cores, not all
    # With no session bus named, the window's start forks to launch one; a sanitizer build's
    # child can stall for good on an allocator lock held at the fork by the store's thread.
    env.setdefault("DBUS_SESSION_BUS_ADDRESS", "disabled:")
    # Mesa's rasteriser keeps threads that the leak scan at exit trips on; growth is what the
    # samples measure, and AddressSanitizer's other checks stay on.
    # stdbuf preloads a library, which a sanitizer build must be told is fine.
    env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0:verify_asan_link_order=0").lstrip(":")
    return env


def start_game(args, script_path, data, log):
    # stdbuf: the events come line by line, as they happen, for the hang watch.
    words = ["xvfb-run", "-a", "-s", "-screen 0 1080x1920x24", "stdbuf", "-oL", args.germflick, "--size", args.size,
             "--script", script_path, "--events"]
    return subprocess.Popen(words, stdout=subprocess.PIPE, stderr=log, text=True, env=game_environment(data),
                            start_new_session=True)


def sample_times(args):
    total = args.minutes * 60
    times = {min(i * args.interval, total) for i in range(int(total // args.interval) + 1)}
    return sorted(times | {total / 12})


def end_all(game):
    """Ends what is left of the run after a failure: the game, xvfb-run and its X server (which
    removes its lock file on SIGTERM), forced after a while."""
    if game.poll() is not None:
        return
    os.killpg(game.pid, signal.SIGTERM)
    try:
        game.wait(timeout=15)
    except subprocess.TimeoutExpired:
        os.killpg(game.pid, signal.SIGKILL)
        game.wait()


def run_soak(args, folder):
    routes = read_routes()
    size = tuple(int(v) for v in args.size.split("x"))
    winning = winning_routes(args.germflick, routes, size)
    print("routes that win by touches at %s: %d of %d" % (args.size, len(winning), len(routes)), flush=True)
    script = monkey_script(args.seed, args.minutes * 60 * args.speed, size, routes, winning,
                           read_countdowns(args.germflick))
    script_path = os.path.join(folder, "monkey.txt")
    with open(script_path, "w") as f:
        f.write(script)
    data = os.path.join(folder, "data")
    os.makedirs(data)
    store = os.path.join(data, "germflick", "prefs.sqlite")
    log_path = os.path.join(folder, "stderr.txt")
    with open(log_path, "w") as log:
        game = start_game(args, script_path, data, log)
        try:
            samples, watch = play(args, game, store, data)
        finally:
            end_all(game)
    with open(log_path) as f:
        stderr = f.read()
    return samples, watch, stderr, game.returncode


def play(args, game, store, data):
    """Samples the game at each of its times, then asks it to close and waits for its end."""
    watch = Watch(game.stdout)
    pid = game_pid(game, args.germflick)
    started = time.monotonic()
    samples = []
    print(HEADER, flush=True)
    for due in sample_times(args):
        while time.monotonic() - started < due:
            if game.poll() is not None:
                raise Failure("the game ended after %.1f of %g minutes with code %d%s" % (
                    (time.monotonic() - started) / 60, args.minutes, game.returncode,
                    " (the script ran out: raise --speed)" if game.returncode == 0 else ""))
            quiet = watch.snapshot()["quiet"]
            if quiet > args.hang_seconds:
                raise Failure("hung: no event for %d s" % quiet)
            time.sleep(min(1.0, max(0.0, due - (time.monotonic() - started))))
        try:
            samples.append(sample(pid, started, store, data, watch))
        except OSError:
            game.wait(timeout=10)
            raise Failure("the game ended after %.1f minutes with code %s" % (
                (time.monotonic() - started) / 60, game.returncode))
        print(row(samples[-1]), flush=True)
    os.kill(pid, signal.SIGTERM)  # the window's close: the game flushes its store and ends
    try:
        game.wait(timeout=CLOSING_SECONDS)
    except subprocess.TimeoutExpired:
        raise Failure("hung: no end within %d s of the request to close" % CLOSING_SECONDS)
    watch.thread.join(timeout=10)
    return samples, watch


HEADER = "%7s %9s %9s %10s %10s %7s %5s %9s %9s %7s %8s %6s %9s" % (
    "minute", "VmRSS MB", "VmHWM MB", "VmSize MB", "RssAnon MB", "threads", "fds", "store kB", "data kB", "replays",
    "game s", "scene", "events")


def row(s):
    return "%7.1f %9.1f %9.1f %10.0f %10.1f %7d %5d %9.1f %9.1f %7d %8.0f %6s %9d" % (
        s["minute"], s["rss"] / 1024, s["hwm"] / 1024, s["size"] / 1024, s["anon"] / 1024, s["threads"], s["fds"],
        s["store"] / 1024, s["data"] / 1024, s["replays"], s["game"], s["scene"] or "-", s["events"])


def report(samples, watch, data):
    print("%d samples; the game's own clock reached %.0f s" % (len(samples), watch.game_seconds))
    print("scenes: %d changes, the longest stay %s" % (watch.scene_changes, ", ".join(
        "%s %.1f min" % (k, v / 60) for k, v in sorted(watch.longest_stay.items()))))
    print("level loads: " + ", ".join("%s x%d" % kv for kv in sorted(watch.level_loads.items(), key=level_order)))
    print("data folder: " + ", ".join("%s %.1f kB" % (os.path.relpath(p, data), os.path.getsize(p) / 1024)
                                       for p in sorted(glob.glob(os.path.join(data, "**"), recursive=True))
                                       if os.path.isfile(p)))
    print("outcomes: " + (", ".join("%s x%d" % kv for kv in sorted(watch.outcomes.items())) or "none"))


def level_order(item):
    name, _ = item
    mapa, _, level = name.partition("-")
    order = {"tutorial": 0, "bus": 1, "metro": 2, "plane": 3}
    return order.get(mapa, 9), int(level) if level.isdigit() else 0


def trend_per_hour(samples):
    """The least-squares slope of VmRSS over the samples' minutes, in kB an hour (0 for fewer
    than two)."""
    if len(samples) < 2:
        return 0.0
    xs, ys = [s["minute"] for s in samples], [s["rss"] for s in samples]
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    spread = sum((x - mx) ** 2 for x in xs)
    return 60 * sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / spread if spread else 0.0


def check(args, samples, watch, stderr, code):
    """The soak's verdict: a list of what went wrong, empty when nothing did."""
    faults = []
    if code != 0:
        faults.append("the game ended with code %d after the request to close" % code)
    for marker in SANITIZER_MARKERS:
        if marker in stderr:
            faults.append("a sanitizer's report: " + stderr.strip()[-800:])
            break
    if watch.error:
        faults.append("the game logged an error: " + watch.error)
    if watch.summary is None:
        faults.append("the game printed no summary at its end")
    if not {"Menu", "Joc"} <= set(watch.longest_stay):
        faults.append("the monkey did not visit both scenes: " + ", ".join(sorted(watch.longest_stay)))
    stuck = [k for k, v in watch.longest_stay.items() if v > args.longest_stay * 60]
    if stuck:
        faults.append("the monkey stayed in %s longer than %g minutes" % (", ".join(stuck), args.longest_stay))
    if len(samples) < 3:
        faults.append("only %d samples" % len(samples))
    if args.no_ratio:
        print("memory growth not judged (--no-ratio): this run checks the sampling, the scenes and the log")
        return faults
    mark = args.minutes / 12
    base = next(s for s in samples if s["minute"] >= mark - 1e-6)
    ratio = samples[-1]["rss"] / base["rss"]
    print("VmRSS at the end %.1f MB, at minute %.1f (1/12 of the run) %.1f MB: %.3fx (at most %gx); "
          "from there on a trend of %+.2f MB an hour" % (
              samples[-1]["rss"] / 1024, base["minute"], base["rss"] / 1024, ratio, args.max_growth,
              trend_per_hour([s for s in samples if s["minute"] >= base["minute"]]) / 1024))
    if ratio > args.max_growth:
        faults.append("memory grew %.3fx from minute %.1f to the end" % (ratio, base["minute"]))
    return faults


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("germflick")
    p.add_argument("--minutes", type=float, default=120, help="the run's wall time (default 120)")
    p.add_argument("--seed", type=int, default=1, help="the monkey's seed (default 1)")
    p.add_argument("--interval", type=float, help="seconds between samples (default 1/24 of the run)")
    p.add_argument("--size", default="540x960", help="the window in pixels, of the 9:16 shape (default 540x960)")
    p.add_argument("--max-growth", type=float, default=1.1, help="the end's VmRSS over the 1/12 mark's (default 1.1)")
    p.add_argument("--no-ratio", action="store_true", help="do not judge the memory's growth (for short runs)")
    p.add_argument("--hang-seconds", type=float, default=300,
                   help="a hang: this long without an event (default 300; a countdown runs out unwatched)")
    p.add_argument("--longest-stay", type=float, default=15,
                   help="minutes in one scene that count as stuck (default 15; a long level played out takes 7)")
    p.add_argument("--speed", type=float, default=4,
                   help="game seconds of script per wall second (default 4; the window runs as fast as it draws,\n"
                        "about 1.4 game seconds a second on two cores of the software rasteriser)")
    p.add_argument("--keep", action="store_true", help="keep the run's folder (script, store, standard error)")
    args = p.parse_args(argv)
    if args.interval is None:
        args.interval = max(2.0, args.minutes * 60 / 24)
    w, _, h = args.size.partition("x")
    if not (w.isdigit() and h.isdigit() and int(w) * 16 == int(h) * 9):
        p.error("--size must be WxH of the 9:16 shape, such as 540x960")
    return args


def main(argv):
    args = parse_args(argv)
    if shutil.which("xvfb-run") is None:
        print("soak skipped: xvfb-run is missing (package xvfb)")
        return SKIPPED
    folder = tempfile.mkdtemp(prefix="germflick-soak-")
    print("soak: %g minutes, seed %d, a sample every %g s, window %s; run folder %s" % (
        args.minutes, args.seed, args.interval, args.size, folder), flush=True)
    faults = []
    samples, watch = [], None
    try:
        samples, watch, stderr, code = run_soak(args, folder)
        report(samples, watch, os.path.join(folder, "data"))
        faults = check(args, samples, watch, stderr, code)
    except Failure as e:
        faults = [str(e)]
    except subprocess.CalledProcessError as e:
        faults = ["preparing the script: %s ended with code %d: %s" % (
            " ".join(e.cmd[:2]), e.returncode, (e.stderr or "").strip()[-400:])]
    for fault in faults:
        print("soak seed %d: %s" % (args.seed, fault), file=sys.stderr)
    if faults:
        print("soak failed; its script, store and standard error are in " + folder, file=sys.stderr)
        return 1
    if not args.keep:
        shutil.rmtree(folder, ignore_errors=True)
    print("soak passed: no crash, report, hang or logged error; both scenes visited")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
