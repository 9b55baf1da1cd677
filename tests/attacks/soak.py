#!/usr/bin/env python3
"""A soak: one windowed game process under Xvfb, played by a seeded monkey for a given wall
time, its memory sampled at regular intervals.

    soak.py GERMFLICK [--minutes M] [--seed S] [--interval SECONDS] [--max-growth R] [--no-ratio]

The monkey's script goes round both scenes again and again: from the title screen to the
tutorial (won with one throw) or to a level of a vehicle, throws, slider moves, pauses,
restarts, waits for the countdown to run out, takes or refuses the second life's video, and
back to the title. Its taps land on the centres of the scenes' widgets or anywhere at all; a
tap that meets no widget does nothing, so the script needs no knowledge of where the game is
and finds its way back to the title screen from every screen. The process keeps a real store
in a temporary folder (its growth is sampled with the process's memory).

Each sample holds the process's resident memory (VmRSS), its peak (VmHWM), its address space
(VmSize), its threads and open files, the store's files and the data folder. At the end the
samples are printed as a table with the scenes, levels and outcomes the run went through. The
soak fails on a crash, a sanitizer's report, a hang (no event for --hang-seconds, or no end
after the closing request), an "error in" line of the game's log, a run that never left one
scene, and, unless --no-ratio, when the resident memory at the end exceeds --max-growth times
the sample at 1/12 of the run (the 10-minute mark of a 2-hour run)."""

import argparse
import glob
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

REFERENCE = (1080, 1920)

# Widget centres on the 1080x1920 reference canvas, y up from the bottom, as the game lays them out.
TITLE_PLAY = (540, 310)
TITLE_SETTINGS = (125, 310)
TITLE_SKIN_LEFT = (130, 1085)
TITLE_SKIN_RIGHT = (950, 1085)
# The arrows' rectangles (x, y, width, height): the skin they show decides whether Play opens.
SKIN_ARROW_RECTS = [(30, 975, 200, 220), (850, 975, 200, 220)]
SETTINGS_SLIDERS_Y = [1155, 805]
SETTINGS_HAPTICS = (540, 565)
SETTINGS_CLOSE = (540, 335)
MAP_BUTTONS = {"tutorial": (330, 340), "bus": (540, 1400), "metro": (540, 1040), "plane": (540, 680)}
MAP_HOME = (890, 340)
LEVEL_BACK = (130, 1785)
LEVEL_TIPS = (950, 1785)
TIPS_BUTTONS = [(540, 660), (540, 400)]
LEVEL_COLUMNS = [205, 540, 875]
LEVEL_ROWS = [1380, 1070, 760, 450]
TUTORIAL_NEXT = (800, 440)
JOC_PAUSE = (540, 1815)
PAUSE_BUTTONS = {"restart": (245, 900), "play": (540, 900), "exit": (835, 900)}
END_BUTTONS = {"restart": (247, 560), "next": (540, 560), "exit": (832, 560)}
OFFER_WATCH = (330, 750)
OFFER_REFUSE = (750, 750)
RESUME_BACK = (540, 740)
AIM_SLIDER_Y = 155
AIM_SLIDER_X = (90, 990)
AIM_RANGE_DEGREES = 60
# After a route's throw, in place of its wait for the landing (which would end the script, were
# the throw to come down nowhere).
ROUTE_THROW_SECONDS = 2.5
ROUTES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "routes")

SANITIZER_MARKERS = ("ERROR: AddressSanitizer", "runtime error:", "ThreadSanitizer", "LeakSanitizer")
MAP_NAMES = {0: "tutorial", 1: "bus", 2: "plane", 3: "metro"}


class Script:
    """The lines of a monkey script and the game time they take, on a screen of a given size."""

    def __init__(self, size):
        self.lines = []
        self.seconds = 0.0
        self.scale = (size[0] / REFERENCE[0], size[1] / REFERENCE[1])

    def point(self, at):
        return at[0] * self.scale[0], at[1] * self.scale[1]

    def wait(self, seconds):
        self.lines.append("wait %g" % seconds)
        self.seconds += seconds

    def tap(self, at, then=0.6):
        x, y = self.point(at)
        self.lines += ["touch began %.1f %.1f" % (x, y), "touch ended %.1f %.1f" % (x, y)]
        self.seconds += 2 / 60
        self.wait(then)

    def slide(self, start, end, steps=4):
        (x0, y0), (x1, y1) = self.point(start), self.point(end)
        self.lines.append("touch began %.1f %.1f" % (x0, y0))
        for i in range(1, steps + 1):
            f = i / steps
            self.lines.append("touch moved %.1f %.1f" % (x0 + (x1 - x0) * f, y0 + (y1 - y0) * f))
        self.lines.append("touch ended %.1f %.1f" % (x1, y1))
        self.seconds += (steps + 2) / 60

    def drag(self, dx, dy, seconds):
        self.lines.append("drag %d %d %.2f" % (dx, dy, seconds))
        self.seconds += seconds + 1 / 60

    def note(self, words):
        """A comment line with the frame it comes at, to find a stretch of the event stream."""
        self.lines.append("# frame %d: %s" % (round(self.seconds * 60), words))

    def text(self):
        return "\n".join(self.lines) + "\n"


def back_to_title(s):
    """From any screen of either scene to the title screen: each tap either moves one screen
    closer or meets nothing on the screens where it does not belong."""
    for at in (LEVEL_BACK, LEVEL_TIPS, LEVEL_BACK, MAP_HOME):
        s.tap(at, 0.8)
    s.tap(OFFER_REFUSE, 1.5)
    s.tap(END_BUTTONS["exit"], 3)
    s.tap(JOC_PAUSE, 0.8)
    s.tap(PAUSE_BUTTONS["exit"], 3)


def off_the_skin_arrows(rng):
    """A point anywhere but on the skin arrows: a locked skin left showing would keep Play shut
    for the rest of the run."""
    while True:
        x, y = rng.uniform(0, REFERENCE[0]), rng.uniform(0, REFERENCE[1])
        if not any(rx <= x <= rx + rw and ry <= y <= ry + rh for rx, ry, rw, rh in SKIN_ARROW_RECTS):
            return x, y


def stray_touches(s, rng, count):
    """Touches anywhere off the skin arrows, as monkey.py draws them: taps and held, wandering
    fingers."""
    for _ in range(count):
        x, y = off_the_skin_arrows(rng)
        if rng.random() < 0.7:
            s.tap((x, y), rng.choice([0.1, 0.5, 1]))
        else:
            s.slide((x, y), off_the_skin_arrows(rng), rng.randint(1, 6))
            s.wait(0.3)


def aim_point(degrees):
    along = (degrees + AIM_RANGE_DEGREES) / (2 * AIM_RANGE_DEGREES)
    return AIM_SLIDER_X[0] + along * (AIM_SLIDER_X[1] - AIM_SLIDER_X[0]), AIM_SLIDER_Y


def read_routes(folder=ROUTES):
    """The stored winning routes of seed 1, by (map, level), as (op, numbers) steps."""
    routes = {}
    for path in glob.glob(os.path.join(folder, "*-*_seed1.txt")):
        mapa, level = os.path.basename(path).split("_")[0].split("-")
        steps = []
        with open(path) as f:
            for line in f:
                words = line.split()
                if not words or words[0].startswith("#"):
                    continue
                if words[0] in ("wait", "drag") or words[0] == "slider" and words[1] == "direccionCamara":
                    steps.append((words[0], [float(w) for w in words[1 if words[0] != "slider" else 2:]]))
                elif words[0] == "until":
                    steps.append(("until", []))
        routes[(int(mapa), int(level))] = steps
    return routes


def play_route(s, steps):
    """A stored route played by touches alone: it wins when the level is the one it was found
    for and the game is where the script thinks it is, and is only more throws otherwise."""
    for op, numbers in steps:
        if op == "wait":
            s.wait(numbers[0])
        elif op == "slider":
            s.tap(aim_point(numbers[0]), 0)
        elif op == "drag":
            s.drag(int(numbers[0]), int(numbers[1]), numbers[2] if len(numbers) > 2 else 0.25)
        else:
            s.wait(ROUTE_THROW_SECONDS)


def throw(s, rng):
    if rng.random() < 0.4:
        s.tap((rng.uniform(*AIM_SLIDER_X), AIM_SLIDER_Y), 0.3)
    s.drag(rng.randint(-300, 300), rng.randint(250, 950), rng.uniform(0.1, 0.5))
    s.wait(rng.choice([1.5, 2.5, 4]))


def second_life(s, rng):
    """Waits out a lost virus; if the offer came, takes the video (or refuses it) and plays on."""
    s.wait(6)
    if rng.random() < 0.75:
        s.tap(OFFER_WATCH, 9)
    else:
        s.tap(OFFER_REFUSE, 3)


def play_level(s, rng, countdown):
    for _ in range(rng.randint(2, 10)):
        kind = rng.random()
        if kind < 0.6:
            throw(s, rng)
        elif kind < 0.75:
            second_life(s, rng)
        elif kind < 0.85:
            s.tap(JOC_PAUSE, rng.uniform(0.5, 3))
            s.tap(PAUSE_BUTTONS[rng.choice(["play", "play", "restart"])], 1.5)
        elif kind < 0.9:
            s.tap(RESUME_BACK, 1)
        else:
            stray_touches(s, rng, rng.randint(1, 4))
    ending = rng.random()
    if ending < 0.4:  # the countdown runs out: the attempt fails and the level starts again
        throw(s, rng)
        s.wait(countdown + 5)
        throw(s, rng)
    elif ending < 0.55:
        s.tap(JOC_PAUSE, 1)
        s.tap(PAUSE_BUTTONS["exit"], 3)


class Progress:
    """What the script expects the store to have opened: the bus once the tutorial is won, each
    next level once a route wins the one before it, the subway after the bus's last level. It is
    only a guess (a throw can miss), so the monkey still picks a shut level now and then."""

    ORDER = [1, 3, 2]  # bus, subway, plane: each opens after the last level of the one before

    def __init__(self):
        self.opened = {1: 0, 3: 0, 2: 0}

    def open_maps(self):
        return [m for m in self.ORDER if self.opened[m] > 0]

    def won(self, mapa, level):
        """A route played on a level: it opens the next one if this one was open."""
        if mapa == 0:
            self.opened[1] = max(self.opened[1], 1)
            return
        if level > self.opened[mapa]:
            return
        self.opened[mapa] = max(self.opened[mapa], min(level + 1, 12))
        following = self.ORDER.index(mapa) + 1
        if level == 12 and following < len(self.ORDER):
            self.opened[self.ORDER[following]] = max(self.opened[self.ORDER[following]], 1)


VEHICLE_BUTTONS = {1: MAP_BUTTONS["bus"], 2: MAP_BUTTONS["plane"], 3: MAP_BUTTONS["metro"]}


def tutorial_episode(s, rng, progress):
    """The tutorial: its cards on a first visit, then the one throw that wins it."""
    s.tap(MAP_BUTTONS["tutorial"], 3)
    for _ in range(6):
        s.tap(TUTORIAL_NEXT, 4.2)
    s.wait(0.5)
    s.drag(0, 480, 0.25)
    s.wait(5)
    progress.won(0, 1)
    if rng.random() < 0.4:
        s.tap(END_BUTTONS["restart"], 3)
        s.wait(0.5)
        s.drag(0, 480, 0.25)
        s.wait(5)


def first_throw(route):
    """A route's steps up to its first landing: one throw that infects someone."""
    steps = []
    for step in route:
        steps.append(step)
        if step[0] == "until":
            break
    return steps


def lose_after_an_infection(s, rng, route, countdown):
    """The route's first throw, then a short one that most often comes down on the vehicle:
    with a passenger infected the game offers the second life, taken (the video, the resume
    count, then the rest of the route or the countdown run out) or refused (the level starts
    again)."""
    play_route(s, first_throw(route))
    s.wait(0.75)
    s.drag(rng.randint(-60, 60), rng.randint(290, 320), 0.25)
    s.wait(ROUTE_THROW_SECONDS)
    if rng.random() < 0.25:
        s.tap(OFFER_REFUSE, 3)
        return
    s.tap(OFFER_WATCH, 9)
    if rng.random() < 0.5:
        play_route(s, route[len(first_throw(route)):])
        s.wait(4)
    else:
        s.wait(countdown + 4)


def attempt(s, rng, plan, mapa, level):
    """One go at a level: its stored route (a win, when all goes as the script expects), a loss
    after an infection, or the monkey's own throws, waits and panels. True after a win."""
    route = plan.routes.get((mapa, level))
    countdown = plan.countdowns.get((mapa, level), 60)
    kind = rng.random()
    s.note("%d-%d %s" % (mapa, level, "route" if route and kind < 0.45 else "loss" if route and kind < 0.75 else "monkey"))
    if route and kind < 0.45:
        s.wait(0.5)
        play_route(s, route)
        s.wait(4)
        plan.progress.won(mapa, level)
        return True
    if route and kind < 0.75:
        lose_after_an_infection(s, rng, route, countdown)
    else:
        play_level(s, rng, countdown)
    return False


def level_episode(s, rng, plan):
    """A vehicle's level screen, perhaps its tips, then a level (most often an open one) and,
    after a win, perhaps the next."""
    progress = plan.progress
    maps = progress.open_maps()
    mapa = rng.choice(maps) if maps and rng.random() < 0.9 else rng.choice(Progress.ORDER)
    s.tap(VEHICLE_BUTTONS[mapa], 1.5)
    if rng.random() < 0.15:
        s.tap(LEVEL_TIPS, 1)
        s.tap(rng.choice(TIPS_BUTTONS), rng.uniform(1, 6))
        s.tap(LEVEL_TIPS, 1)
    opened = max(progress.opened[mapa], 1)
    level = rng.randint(1, opened) if rng.random() < 0.5 else opened
    if rng.random() < 0.1:
        level = rng.randint(1, 12)
    s.tap((LEVEL_COLUMNS[(level - 1) % 3], LEVEL_ROWS[(level - 1) // 3]), 3)
    while attempt(s, rng, plan, mapa, level) and level < 12 and rng.random() < 0.7:
        s.tap(END_BUTTONS["next"], 3)
        level += 1


def menu_episode(s, rng):
    """The title screen's own widgets: skins (as many turns back as forth, from the first skin,
    which is always owned), settings and their sliders."""
    turns = rng.randint(1, 7)
    for arrow in [TITLE_SKIN_RIGHT] * turns + [TITLE_SKIN_LEFT] * turns:
        s.tap(arrow, 2)  # a turn takes about 1.5 s; a tap meanwhile is lost
    if rng.random() < 0.5:
        s.tap(TITLE_SETTINGS, 0.8)
        for y in SETTINGS_SLIDERS_Y:
            s.slide((rng.uniform(160, 920), y), (rng.uniform(160, 920), y))
            s.wait(0.4)
        if rng.random() < 0.3:
            s.tap(SETTINGS_HAPTICS, 0.5)
        s.tap(SETTINGS_CLOSE, 0.8)


def episode(s, rng, plan):
    """From the title screen, through one of its ways, and back to it."""
    kind = rng.random()
    if kind < 0.12:
        menu_episode(s, rng)
    else:
        s.tap(TITLE_PLAY, 1)
        if kind < 0.3 or not plan.progress.open_maps():
            tutorial_episode(s, rng, plan.progress)
        else:
            level_episode(s, rng, plan)
    if rng.random() < 0.2:
        stray_touches(s, rng, rng.randint(1, 8))
    back_to_title(s)


class Plan:
    """What the script is drawn from: the stored routes, each level's countdown (seconds, from
    the game's level table) and the guess of what is open."""

    def __init__(self, routes, countdowns):
        self.routes = routes
        self.countdowns = countdowns
        self.progress = Progress()


def read_countdowns(germflick):
    """Each level's countdown in seconds, by (map, level), from `germflick levels`."""
    table = subprocess.run([germflick, "levels"], capture_output=True, text=True, check=True).stdout
    countdowns = {}
    for line in table.splitlines():
        row = json.loads(line)
        mapa, level = row["id"].split("-")
        countdowns[(int(mapa), int(level))] = float(row["Tiempo1"])
    return countdowns


def monkey_script(seed, game_seconds, size, routes, countdowns):
    """A script of at least game_seconds of game time on a screen of the given size."""
    rng = random.Random(seed)
    s = Script(size)
    plan = Plan(routes, countdowns)
    s.wait(1)
    while s.seconds < game_seconds:
        episode(s, rng, plan)
    return s.text()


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
        self.close_stay(now)
        if scene != self.scene and self.scene is not None:
            self.scene_changes += 1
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


def folder_bytes(folder):
    total = 0
    for root, _, files in os.walk(folder):
        for name in files:
            try:
                total += os.path.getsize(os.path.join(root, name))
            except OSError:
                pass
    return total


def store_bytes(store):
    return sum(os.path.getsize(p) for p in glob.glob(store + "*") if os.path.isfile(p))


def sample(pid, started, store, data, watch):
    status = proc_status(pid)
    seen = watch.snapshot()
    return {
        "minute": (time.monotonic() - started) / 60,
        "rss": status["VmRSS"], "hwm": status["VmHWM"], "size": status["VmSize"], "anon": status.get("RssAnon", 0),
        "threads": status["Threads"], "fds": len(os.listdir("/proc/%d/fd" % pid)),
        "store": store_bytes(store), "data": folder_bytes(data), "replays": len(glob.glob(os.path.join(data, "germflick", "replays", "*"))),
        "scene": seen["scene"], "events": seen["events"], "game": seen["game"],
    }


SKIPPED = 77  # CTest's code for a test that cannot run here
CLOSING_SECONDS = 60


class Failure(Exception):
    pass


def game_pid(parent, germflick, within_seconds=60):
    """The game's process under xvfb-run: a descendant of parent running germflick."""
    wanted = os.path.realpath(germflick)
    deadline = time.monotonic() + within_seconds
    while time.monotonic() < deadline:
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


def run_soak(args, folder):
    routes = read_routes()
    size = tuple(int(v) for v in args.size.split("x"))
    script = monkey_script(args.seed, args.minutes * 60 * args.speed, size, routes, read_countdowns(args.germflick))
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
            if game.poll() is None:
                os.killpg(game.pid, signal.SIGKILL)
                game.wait()
    with open(log_path) as f:
        stderr = f.read()
    return samples, watch, stderr, game.returncode


def play(args, game, store, data):
    """Samples the game at each of its times, then asks it to close and waits for its end."""
    watch = Watch(game.stdout)
    pid = game_pid(game.pid, args.germflick)
    started = time.monotonic()
    samples = []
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


HEADER = "%7s %9s %9s %9s %9s %7s %5s %9s %9s %7s %8s %6s %9s" % (
    "minute", "VmRSS MB", "VmHWM MB", "VmSize MB", "RssAnon", "threads", "fds", "store kB", "data kB", "replays",
    "game s", "scene", "events")


def row(s):
    return "%7.1f %9.1f %9.1f %9.1f %9.1f %7d %5d %9.1f %9.1f %7d %8.0f %6s %9d" % (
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
    print("VmRSS at the end %.1f MB, at minute %.1f (1/12 of the run) %.1f MB: %.3fx (at most %gx)" % (
        samples[-1]["rss"] / 1024, base["minute"], base["rss"] / 1024, ratio, args.max_growth))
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
                   help="a hang: this long without an event (default 300; a level's countdown can run 150 s unwatched)")
    p.add_argument("--longest-stay", type=float, default=10, help="minutes in one scene that count as stuck (default 10)")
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
    print(HEADER, flush=True)
    faults = []
    samples, watch = [], None
    try:
        samples, watch, stderr, code = run_soak(args, folder)
        report(samples, watch, os.path.join(folder, "data"))
        faults = check(args, samples, watch, stderr, code)
    except Failure as e:
        faults = [str(e)]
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
