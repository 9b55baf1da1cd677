"""The soak's monkey: a seeded script that goes round both scenes of the game again and again.

From the title screen to the tutorial (won with one throw) or to a level of a vehicle: the
level's stored route (a win), its first throw and then a loss (the second life's offer, taken or
refused), or throws, slider moves, pauses, restarts and a countdown run out; sometimes the title
screen's skins and settings; back to the title. Its taps land on the centres of the scenes'
widgets, or anywhere but the skin arrows: a tap that meets no widget does nothing, so the script
needs no knowledge of where the game is and finds its way back to the title from every screen."""

import glob
import json
import os
import random
import subprocess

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


class Script:
    """The lines of a monkey script and the game time they take, on a screen of a given size."""

    def __init__(self, size):
        self.lines = []
        self.seconds = 0.0
        self.scale = (size[0] / REFERENCE[0], size[1] / REFERENCE[1])

    def point(self, at):
        """A reference point in whole screen pixels, as the window's mouse events carry them."""
        return round(at[0] * self.scale[0]), round(at[1] * self.scale[1])

    def wait(self, seconds):
        self.lines.append("wait %g" % seconds)
        self.seconds += seconds

    def tap(self, at, then=0.6):
        x, y = self.point(at)
        self.lines += ["touch began %d %d" % (x, y), "touch ended %d %d" % (x, y)]
        self.seconds += 2 / 60
        self.wait(then)

    def slide(self, start, end, steps=4):
        (x0, y0), (x1, y1) = self.point(start), self.point(end)
        self.lines.append("touch began %d %d" % (x0, y0))
        for i in range(1, steps + 1):
            f = i / steps
            self.lines.append("touch moved %d %d" % (round(x0 + (x1 - x0) * f), round(y0 + (y1 - y0) * f)))
        self.lines.append("touch ended %d %d" % (x1, y1))
        self.seconds += (steps + 2) / 60

    def drag(self, dx, dy, seconds):
        self.lines.append("drag %d %d %.2f" % (dx, dy, seconds))
        self.seconds += seconds + 1 / 60

    def note(self, words):
        """A comment line with about the frame it comes at, to find its stretch of the event stream."""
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
    """One go at a level: its stored route (a win, when the route wins by touches and all goes
    as the script expects), a loss after an infection, or the monkey's own throws, waits and
    panels. True after a route."""
    route = plan.routes.get((mapa, level))
    countdown = plan.countdowns.get((mapa, level), 60)
    way = rng.random()
    way = "route" if route and way < 0.45 else "loss" if route and way < 0.75 else "monkey"
    s.note("%d-%d %s" % (mapa, level, way))
    if way == "route":
        s.wait(0.5)
        play_route(s, route)
        s.wait(4)
        if (mapa, level) in plan.winning:
            plan.progress.won(mapa, level)
        return True
    if way == "loss":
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
    """What the script is drawn from: the stored routes, the levels whose route wins when played
    by touches, each level's countdown (seconds, from the game's level table) and the guess of
    what is open."""

    def __init__(self, routes, winning, countdowns):
        self.routes = routes
        self.winning = winning
        self.countdowns = countdowns
        self.progress = Progress()


def route_script(route, size):
    s = Script(size)
    s.wait(0.5)
    play_route(s, route)
    s.wait(4)
    return s.text()


def winning_routes(germflick, routes, size):
    """The levels whose stored route, played by touches on a screen of this size, wins in the
    simulator: only those open the next level in the script's guess (a route found for the
    solver's exact slider may miss by a pixel)."""
    winning = set()
    for (mapa, level), route in sorted(routes.items()):
        words = [germflick, "sim", "--fresh", "--size", "%dx%d" % size, "--scene", "Joc", "--set", "Tutorial=int:1",
                 "--map", str(mapa), "--level", str(level), "--script", "-"]
        run = subprocess.run(words, input=route_script(route, size), capture_output=True, text=True, check=True)
        if '"ev":"outcome","kind":"won"' in run.stdout or '"ev":"outcome","kind":"passed"' in run.stdout:
            winning.add((mapa, level))
    return winning


def read_countdowns(germflick):
    """Each level's countdown in seconds, by (map, level), from `germflick levels`."""
    table = subprocess.run([germflick, "levels"], capture_output=True, text=True, check=True).stdout
    countdowns = {}
    for line in table.splitlines():
        row = json.loads(line)
        mapa, level = row["id"].split("-")
        countdowns[(int(mapa), int(level))] = float(row["Tiempo1"])
    return countdowns


def monkey_script(seed, game_seconds, size, routes, winning, countdowns):
    """A script of at least game_seconds of game time on a screen of the given size."""
    rng = random.Random(seed)
    s = Script(size)
    plan = Plan(routes, winning, countdowns)
    s.wait(1)
    while s.seconds < game_seconds:
        episode(s, rng, plan)
    return s.text()
