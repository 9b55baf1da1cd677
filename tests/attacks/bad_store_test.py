#!/usr/bin/env python3
"""Damages a store of real progress in each way a hostile user or a broken disk can, runs the whole
program on it, and checks for every kind of damage that the game

- starts: `sim` plays a level to its win, exits 0, logs no "error in" line and no sanitizer report;
- says so, once: one "germflick:" line on stderr and the same line once in the game's log, naming
  the store, where the damage is one to tell (and nothing where there is none);
- keeps the original aside, byte for byte, where the store was set aside (renamed, never deleted),
  and leaves a store it could not use exactly as it was;
- loses nothing that still reads: every row that reads intact in the damaged file is there
  afterwards (`prefs list`), the backup fills the keys the damage took, and the run itself starts
  from those rows (its star total counts on from them).

    bad_store_test.py GERMFLICK ROUTES [CASE ...] [--except CASE ...]

ROUTES is the folder of stored winning routes (tests/routes). CASE names limit the run to those
rows of the table, or leave them out after --except. Cases that cannot be set up here (a read-only store when running as root with
no way to drop privileges) print a "skipped" line; exit 77 when every chosen case was skipped,
1 on the first case that fails, naming it and what went wrong."""

import hashlib
import json
import os
import random
import shutil
import sqlite3
import stat
import struct
import subprocess
import sys
import tempfile

NOBODY = 65534
SKIP = 77
PAGE = 4096
WAL_HEADER = 32
WAL_FRAME = 24 + PAGE
ASAN_MARKERS = ("ERROR: AddressSanitizer", "runtime error:", "LeakSanitizer")


class Failure(Exception):
    pass


class Skipped(Exception):
    pass


# ---------------------------------------------------------------------------------------------------
# Running the program


def level_words(germflick, store, routes, level):
    return [germflick, "sim", "--prefs", store, "--all-keys", "--scene", "Joc", "--set", "Tutorial=int:1",
            "--map", "1", "--level", str(level), "--seed", "1",
            "--script", os.path.join(routes, "1-%d_seed1.txt" % level)]


def run(words, prefix=(), env_home=None):
    env = dict(os.environ)
    if env_home:
        env["HOME"] = env_home
        env["XDG_DATA_HOME"] = env_home
    done = subprocess.run(list(prefix) + words, capture_output=True, text=True, timeout=120, env=env)
    for marker in ASAN_MARKERS:
        if marker in done.stderr:
            raise Failure("a sanitizer's report: " + done.stderr.strip()[-800:])
    return done


def listed(germflick, store):
    """The rows `prefs list` shows, as {key: (type, value)}."""
    done = run([germflick, "prefs", "--prefs", store, "list"])
    if done.returncode != 0:
        raise Failure("prefs list afterwards failed (%d): %s" % (done.returncode, done.stderr.strip()))
    rows = {}
    for line in done.stdout.splitlines():
        row = json.loads(line)
        rows[row["key"]] = normalised(row["type"], row["value"])
    return rows


def normalised(type_name, value):
    """A value as (type, the stored integer): floats by their bit pattern, as the store keeps them."""
    if type_name == "float":
        return ("float", struct.unpack("<I", struct.pack("<f", float(value)))[0])
    return ("int", int(value))


# ---------------------------------------------------------------------------------------------------
# What a file holds, read independently of the program


def raw_rows(store):
    """{key: (type, value, sum or None)} of a sound store, read with SQLite directly."""
    with sqlite3.connect("file:%s?immutable=1" % store, uri=True) as db:
        sums = dict(db.execute("SELECT key, sum FROM prefs_sum"))
        return {k: (t, v, sums.get(k)) for k, t, v in db.execute("SELECT key, type, value FROM prefs")}


def shown(raw):
    type_code, value = raw[0], raw[1]
    return ("float", value) if type_code == 1 else ("int", value)


def still_reading(store, original, scratch):
    """The rows of `original` that still read intact in the damaged `store`: each looked up on its
    own in a copy, its value and checksum as they were. {key: (type, value)}."""
    if not os.path.isfile(store) or os.path.getsize(store) > (64 << 20):
        return {}
    copy = os.path.join(scratch, "oracle.sqlite")
    for suffix in ("", "-wal"):
        if os.path.exists(store + suffix):
            shutil.copyfile(store + suffix, copy + suffix)
    survivors = {}
    try:
        db = sqlite3.connect(copy)
    except sqlite3.Error:
        return {}
    with db:
        for key, (type_code, value, checksum) in original.items():
            try:
                row = db.execute("SELECT type, value FROM prefs WHERE key = ?", (key,)).fetchone()
                got_sum = db.execute("SELECT sum FROM prefs_sum WHERE key = ?", (key,)).fetchone()
            except sqlite3.Error:
                continue
            if row != (type_code, value):
                continue
            if checksum is not None and (got_sum is None or got_sum[0] != checksum):
                continue
            survivors[key] = shown((type_code, value))
    db.close()
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(copy + suffix):
            os.remove(copy + suffix)
    return survivors


def fingerprint(path):
    """What must stay the same for a file kept as it was: its inode, size, time and (up to 64 MiB)
    its bytes; for a link, its target."""
    info = os.lstat(path)
    if stat.S_ISLNK(info.st_mode):
        return ("link", os.readlink(path))
    if stat.S_ISDIR(info.st_mode):
        return ("dir", info.st_ino, sorted(os.listdir(path)))
    digest = None
    if info.st_size <= (64 << 20):
        with open(path, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
    return ("file", info.st_ino, info.st_size, info.st_mtime_ns, digest)


# ---------------------------------------------------------------------------------------------------
# The progress every case starts from


class Progress:
    """A store after two levels won (1-1, then 1-2), and a backup of after the first only; and a
    crash image of that store with two commits in its WAL, the second of many pages."""

    def __init__(self, germflick, routes, folder):
        self.folder = folder
        self.store = os.path.join(folder, "prefs.sqlite")
        for level in (1, 2):
            done = run(level_words(germflick, self.store, routes, level))
            if done.returncode != 0 or done.stderr.strip():
                raise Failure("playing 1-%d for the fixture: %d %s" % (level, done.returncode, done.stderr))
            if level == 1:
                self.older_backup = os.path.join(folder, "older.bak")
                shutil.copyfile(self.store + ".bak", self.older_backup)
        os.remove(self.store + ".bak")
        self.rows = raw_rows(self.store)
        self.backup_rows = raw_rows(self.older_backup)
        if self.rows == self.backup_rows or "controlLevel13" not in self.rows:
            raise Failure("the fixture's two levels left no progress apart: %s" % self.rows)
        self.wal_image, self.wal_rows, self.wal_commits = self.crash_image()

    def crash_image(self):
        """The store as a killed run leaves it: a WAL with a small commit (a third level's stars),
        then a large one. The image's rows and the WAL's size after each commit."""
        live = os.path.join(self.folder, "live.sqlite")
        shutil.copyfile(self.store, live)
        image = os.path.join(self.folder, "crash.sqlite")
        db = sqlite3.connect(live, isolation_level=None)
        db.execute("PRAGMA journal_mode=WAL")
        db.execute("PRAGMA wal_autocheckpoint=0")
        sizes = []
        db.execute("BEGIN")
        db.execute("INSERT OR REPLACE INTO prefs VALUES ('controlLevelEstrella13', 0, 2)")
        db.execute("INSERT OR REPLACE INTO prefs VALUES ('controlLevel14', 0, 1)")
        db.execute("COMMIT")
        sizes.append(os.path.getsize(live + "-wal"))
        db.execute("BEGIN")
        for n in range(400):
            db.execute("INSERT INTO prefs VALUES (?, 0, ?)", ("Registro.%03d.%s" % (n, "x" * 40), n))
        db.execute("COMMIT")
        sizes.append(os.path.getsize(live + "-wal"))
        shutil.copyfile(live, image)
        shutil.copyfile(live + "-wal", image + "-wal")
        rows = {}
        for key, type_code, value in db.execute("SELECT key, type, value FROM prefs"):
            sums = db.execute("SELECT sum FROM prefs_sum WHERE key = ?", (key,)).fetchone()
            rows[key] = (type_code, value, sums[0] if sums else None)
        db.close()
        return image, rows, sizes


# ---------------------------------------------------------------------------------------------------
# The damages: each puts the thing in the store's place in `case` and returns the rows it held
# before the damage (for a file that was never a store, none).


def truncated(at):
    def damage(progress, store, case):
        shutil.copyfile(progress.store, store)
        os.truncate(store, at(os.path.getsize(store)))
        return progress.rows
    return damage


def wal_cut(progress, store, case):
    shutil.copyfile(progress.wal_image, store)
    shutil.copyfile(progress.wal_image + "-wal", store + "-wal")
    small, large = progress.wal_commits
    frames = (large - small) // WAL_FRAME
    os.truncate(store + "-wal", small + (frames // 2) * WAL_FRAME + WAL_FRAME // 2)
    return progress.wal_rows


def page_of(store, table):
    with sqlite3.connect("file:%s?immutable=1" % store, uri=True) as db:
        return db.execute("SELECT rootpage FROM sqlite_master WHERE name = ?", (table,)).fetchone()[0]


def bit_flip(where, seed):
    """One bit flipped: in the header, or in the cells at the end of a table's page (the schema's
    is page 1), the byte and bit drawn from `seed`."""
    def damage(progress, store, case):
        shutil.copyfile(progress.store, store)
        rng = random.Random(seed)
        if where == "header":
            offset = rng.randrange(0, 100)
        else:
            page = 1 if where == "schema" else page_of(progress.store, where)
            offset = (page - 1) * PAGE + rng.randrange(PAGE - 160, PAGE)
        with open(store, "r+b") as f:
            f.seek(offset)
            byte = f.read(1)[0]
            f.seek(offset)
            f.write(bytes([byte ^ (1 << rng.randrange(8))]))
        return progress.rows
    return damage


def zero_length(progress, store, case):
    open(store, "wb").close()
    return {}


def foreign_database(progress, store, case):
    with sqlite3.connect(store) as db:
        db.execute("CREATE TABLE scores(name TEXT, points INTEGER)")
        db.executemany("INSERT INTO scores VALUES (?, ?)", [("ana", 12), ("bo", 7)])
    return {}


def text_file(progress, store, case):
    with open(store, "w") as f:
        f.write("Level=3\nTotalEstrellas=99\n" * 40)
    return {}


def directory(progress, store, case):
    os.mkdir(store)
    with open(os.path.join(store, "keep.txt"), "w") as f:
        f.write("not a store\n")
    return {}


def dangling_link(progress, store, case):
    os.symlink(os.path.join(case, "unmounted", "prefs.sqlite"), store)
    return {}


def null_link(progress, store, case):
    os.symlink("/dev/null", store)
    return {}


def sparse_zeros(progress, store, case):
    with open(store, "wb") as f:
        f.truncate(2 << 30)
    return {}


def grown_store(progress, store, case):
    """A real store past the size that gets the full integrity check: thousands of rows more."""
    shutil.copyfile(progress.store, store)
    with sqlite3.connect(store) as db:
        db.executemany("INSERT INTO prefs VALUES (?, 0, ?)",
                       (("Historial.%05d.%s" % (n, "y" * 60), n) for n in range(60000)))
    rows = raw_rows(store)
    if os.path.getsize(store) < (5 << 20):
        raise Failure("the grown store is only %d bytes" % os.path.getsize(store))
    return rows


def read_only_file(progress, store, case):
    shutil.copyfile(progress.store, store)
    return progress.rows


read_only_folder = read_only_file


# ---------------------------------------------------------------------------------------------------
# The table. Each row: name, the damage, whether an older backup lies beside the store, and what
# must come of it:
#   said     - a text the one notice must hold, or None for no notice at all
#   aside    - the damaged file is kept aside, byte for byte, and a store made in its place
#   unusable - the store is left exactly as it was and the run keeps its progress in memory, starting
#              from the rows of a store it may read but not write
#   locked   - "file" or "folder": the store runs read-only there (as an unprivileged user)

UNREADABLE = "was unreadable"
IN_MEMORY = "progress is kept only until this run ends"

CASES = [
    # name,                      damage,                              backup, said,        aside, unusable, locked
    ("truncated_in_header",      truncated(lambda n: 50),                False, UNREADABLE, True,  False, None),
    ("truncated_in_header_bak",  truncated(lambda n: 50),                True,  UNREADABLE, True,  False, None),
    ("truncated_mid_page",       truncated(lambda n: PAGE + PAGE // 2),  False, UNREADABLE, True,  False, None),
    ("truncated_mid_page_bak",   truncated(lambda n: PAGE + PAGE // 2),  True,  UNREADABLE, True,  False, None),
    ("truncated_at_page",        truncated(lambda n: n - PAGE),          False, UNREADABLE, True,  False, None),
    ("truncated_at_page_bak",    truncated(lambda n: n - PAGE),          True,  UNREADABLE, True,  False, None),
    ("wal_cut_mid_commit",       wal_cut,                                False, None,       False, False, None),
    ("flip_header",              bit_flip("header", 3),                  True,  UNREADABLE, True,  False, None),
    ("flip_schema",              bit_flip("schema", 5),                  False, UNREADABLE, True,  False, None),
    ("flip_rows",                bit_flip("prefs", 11),                  False, UNREADABLE, True,  False, None),
    ("flip_rows_bak",            bit_flip("prefs", 17),                  True,  UNREADABLE, True,  False, None),
    ("flip_checksums",           bit_flip("prefs_sum", 23),              True,  UNREADABLE, True,  False, None),
    ("zero_length",              zero_length,                            False, None,       False, False, None),
    ("zero_length_bak",          zero_length,                            True,  UNREADABLE, True,  False, None),
    ("foreign_database",         foreign_database,                       False, UNREADABLE, True,  False, None),
    ("foreign_database_bak",     foreign_database,                       True,  UNREADABLE, True,  False, None),
    ("text_file",                text_file,                              False, UNREADABLE, True,  False, None),
    ("text_file_bak",            text_file,                              True,  UNREADABLE, True,  False, None),
    ("directory",                directory,                              True,  IN_MEMORY,  False, True,  None),
    ("dangling_link",            dangling_link,                          True,  IN_MEMORY,  False, True,  None),
    ("link_to_dev_null",         null_link,                              False, IN_MEMORY,  False, True,  None),
    ("sparse_2gib_of_zeros_bak", sparse_zeros,                           True,  UNREADABLE, True,  False, None),
    ("grown_past_5mib",          grown_store,                            True,  None,       False, False, None),
    ("read_only_file",           read_only_file,                         True,  IN_MEMORY,  False, True,  "file"),
    ("read_only_folder",         read_only_folder,                       True,  IN_MEMORY,  False, True,  "folder"),
]


# ---------------------------------------------------------------------------------------------------
# Checking one case


def key_writes(stdout):
    """The last value the run wrote to each key, as {key: value as printed}."""
    writes = {}
    for line in stdout.splitlines():
        event = json.loads(line)
        if event.get("ev") == "key":
            writes[event["key"]] = event["value"]
    return writes


def check_started(done):
    if done.returncode != 0:
        raise Failure("sim ended with code %d: %s" % (done.returncode, done.stderr.strip()[-400:]))
    events = [json.loads(line) for line in done.stdout.splitlines()]
    for event in events:
        if event.get("ev") == "log" and "error in" in event.get("line", ""):
            raise Failure("the game logged an error: " + event["line"])
    if not events or events[-1].get("ev") != "summary" or events[-1].get("scene") != "Joc":
        raise Failure("the run did not end on the level's screen: %s" % (events[-1:] or "no output"))
    if not any(e.get("ev") == "outcome" and e.get("kind") == "won" for e in events):
        raise Failure("the level was not won")
    return events


def check_notice(done, events, store, said):
    """The one notice, or none; returns it."""
    told = [line for line in done.stderr.splitlines() if line.startswith("germflick:")]
    logged = [e["line"] for e in events if e.get("ev") == "log" and store in e.get("line", "")]
    if said is None:
        if told or logged:
            raise Failure("expected no notice, got %s %s" % (told, logged))
        return ""
    if len(told) != 1:
        raise Failure("expected one notice on stderr, got %d: %s" % (len(told), told))
    notice = told[0][len("germflick: "):]
    if said not in notice or store not in notice:
        raise Failure("the notice does not say %r of %s: %s" % (said, store, notice))
    if logged != [notice]:
        raise Failure("the game's log holds the notice %d times: %s" % (len(logged), logged))
    return notice


def asides_of(store):
    folder, name = os.path.split(store)
    return sorted(os.path.join(folder, n) for n in os.listdir(folder)
                  if n.startswith(name + ".corrupt-") and not n.endswith(("-wal", "-shm", "-frames")))


def check_aside(store, before, expect_aside):
    asides = asides_of(store)
    if not expect_aside:
        if asides:
            raise Failure("a store set aside unexpectedly: %s" % asides)
        return ""
    if len(asides) != 1:
        raise Failure("expected the damaged file kept aside once, found %s" % asides)
    kept = asides[0]
    if fingerprint(kept)[1:] != before[""][1:]:
        raise Failure("%s is not the damaged file as it was" % kept)
    for suffix in ("-wal",):
        if suffix in before and fingerprint(kept + suffix)[1:] != before[suffix][1:]:
            raise Failure("its %s was not kept with it" % suffix)
    return os.path.basename(kept)


def expected_start(survivors, backup):
    start = dict(backup)
    start.update(survivors)
    return start


def check_rows(after, writes, original, survivors, backup):
    """Every surviving row there, the backup filling the rest, nothing else but the run's writes.
    The number of the original's rows that are gone."""
    for key, value in writes.items():
        if key not in after:
            raise Failure("the run wrote %s, which is gone afterwards" % key)
        if after[key] != normalised(after[key][0], value):
            raise Failure("%s holds %s afterwards; the run wrote %s" % (key, after[key], value))
    for key, value in survivors.items():
        if key not in writes and after.get(key) != value:
            raise Failure("%s still read as %s in the damaged file but holds %s afterwards"
                          % (key, value, after.get(key)))
    for key, value in backup.items():
        if key not in writes and key not in survivors and after.get(key) not in (value, original.get(key)):
            raise Failure("the backup held %s as %s; afterwards %s" % (key, value, after.get(key)))
    for key, value in after.items():
        if key not in writes and value not in (original.get(key), backup.get(key)):
            raise Failure("%s holds %s afterwards, which neither the store nor its backup held" % (key, value))
    return sum(1 for key in original if key not in after)


def check_counted_on(writes, start, recoverable):
    """The run's star total counts on from the progress it started with (1-3 won with 3 stars). A
    row the damage took may have been read back after all, so either value counts for it."""
    def values(key):
        found = {start[key][1] if key in start else 0}
        if key in recoverable:
            found.add(recoverable[key][1])
        return found
    possible = {total + 3 - had for total in values("TotalEstrellas") for had in values("controlLevelEstrella13")}
    total = writes.get("TotalEstrellas")
    if total is None or int(total) not in possible:
        raise Failure("the run's star total is %s; from the progress it had it is %s" % (total, sorted(possible)))


# ---------------------------------------------------------------------------------------------------
# Read-only stores


def can_drop_privileges(germflick):
    if os.geteuid() != 0:
        return True
    if shutil.which("setpriv") is None:
        return False
    probe = subprocess.run(["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups",
                            germflick, "--version"], capture_output=True)
    return probe.returncode == 0


def lock(case, store, how):
    """Makes the store (or its folder) read-only to the user the program will run as; the prefix
    that runs it as that user."""
    prefix = []
    if os.geteuid() == 0:
        for path in (case, store, store + ".bak"):
            os.chown(path, NOBODY, NOBODY)
        prefix = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"]
    if how == "file":
        os.chmod(store, 0o444)
    else:
        os.chmod(case, 0o555)
    return prefix


def unlock(case, store):
    os.chmod(case, 0o755)
    if os.path.exists(store):
        os.chmod(store, 0o644)


def private_dev_prefix(scratch):
    """Runs a command with a /dev of its own (holding the real /dev/null) where the suite runs as
    root, so that nothing the program does lands in the real /dev. None when that cannot be had."""
    if os.geteuid() != 0:
        return []
    if shutil.which("unshare") is None:
        return None
    null = os.path.join(scratch, "null")
    open(null, "w").close()
    script = ('mount --bind /dev/null "$0" && mount -t tmpfs none /dev && touch /dev/null && '
              'mount --bind "$0" /dev/null || exit 125; "$@"; code=$?; ls -A /dev >"$0.dev"; exit $code')
    prefix = ["unshare", "-m", "sh", "-c", script, null]
    probe = subprocess.run(prefix + ["true"], capture_output=True)
    return prefix if probe.returncode == 0 else None


def dev_litter(scratch):
    """What the program left in its own /dev besides null; empty where it had none of its own."""
    listing = os.path.join(scratch, "null.dev")
    if not os.path.exists(listing):
        return []
    with open(listing) as f:
        names = f.read().split()
    os.remove(listing)
    return [n for n in names if n != "null"]


# ---------------------------------------------------------------------------------------------------


def one_case(germflick, routes, progress, top, row):
    name, damage, with_backup, said, aside, unusable, locked = row
    case = os.path.join(top, name)
    os.mkdir(case)
    os.chmod(case, 0o755)
    store = os.path.join(case, "prefs.sqlite")
    backup = {}
    if with_backup:
        shutil.copyfile(progress.older_backup, store + ".bak")
        backup = {k: shown(v) for k, v in progress.backup_rows.items()}
    original_raw = damage(progress, store, case)
    original = {k: shown(v) for k, v in original_raw.items()}
    survivors = still_reading(store, original_raw, top) if not unusable else {}
    before = {"": fingerprint(store)}
    if os.path.lexists(store + "-wal"):
        before["-wal"] = fingerprint(store + "-wal")
    backup_print = fingerprint(store + ".bak") if with_backup else None

    prefix = []
    if locked:
        if not can_drop_privileges(germflick):
            raise Skipped("running as root and cannot run the program as an unprivileged user (setpriv)")
        prefix = lock(case, store, locked)
        before = {"": fingerprint(store)}
    if name == "link_to_dev_null":
        prefix = private_dev_prefix(top)
        if prefix is None:
            raise Skipped("running as root and cannot give the program a /dev of its own (unshare -m)")
    try:
        done = run(level_words(germflick, store, routes, 3), prefix, env_home=case)
    finally:
        if locked:
            unlock(case, store)
    events = check_started(done)
    notice = check_notice(done, events, store, said)
    writes = key_writes(done.stdout)
    kept = check_aside(store, before, aside)

    if unusable:
        if fingerprint(store) != before[""]:
            raise Failure("the store it could not use was changed: %s -> %s" % (before[""], fingerprint(store)))
        if with_backup and fingerprint(store + ".bak") != backup_print:
            raise Failure("the backup of a store it could not use was changed")
        # An empty -wal and its -shm are SQLite's own, made by any reader of a store in WAL mode.
        wal = store + "-wal"
        readers = ("prefs.sqlite-wal", "prefs.sqlite-shm") if not os.path.exists(wal) or not os.path.getsize(wal) else ()
        extra = [n for n in sorted(os.listdir(case)) if n not in ("prefs.sqlite", "prefs.sqlite.bak") + readers]
        extra += ["/dev/" + n for n in dev_litter(top)]
        if extra:
            raise Failure("files were left beside a store it could not use: %s" % extra)
        # The run keeps its progress in memory: from what a read-only store holds, else from nothing.
        check_counted_on(writes, original if locked else {}, {})
        lost = 0
        if locked:
            after = listed(germflick, store)
            if after != original:
                raise Failure("the read-only store reads otherwise afterwards: %s" % after)
        return notice, kept, lost
    start = expected_start(survivors, backup)
    check_counted_on(writes, start, original)
    after = listed(germflick, store)
    lost = check_rows(after, writes, original, survivors, backup)
    return notice, kept, lost


def main():
    germflick, routes = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    chosen, left_out = sys.argv[3:], []
    if "--except" in chosen:
        at = chosen.index("--except")
        chosen, left_out = chosen[:at], chosen[at + 1:]
    rows = [row for row in CASES if (not chosen or row[0] in chosen) and row[0] not in left_out]
    unknown = set(chosen + left_out) - {row[0] for row in CASES}
    if unknown:
        print("no such case: %s" % ", ".join(sorted(unknown)), file=sys.stderr)
        return 2
    top = tempfile.mkdtemp(prefix="germflick-bad-store-")
    os.chmod(top, 0o755)
    skipped = 0
    try:
        progress = Progress(germflick, routes, os.path.join(top, "progress"))
        for row in rows:
            try:
                notice, kept, lost = one_case(germflick, routes, progress, top, row)
            except Skipped as why:
                print("%-26s skipped: %s" % (row[0], why))
                skipped += 1
                continue
            except (Failure, subprocess.TimeoutExpired, OSError, ValueError) as why:
                print("%s: %s" % (row[0], why), file=sys.stderr)
                return 1
            print("%-26s started; notice: %s; kept aside: %s; rows of the store gone: %d"
                  % (row[0], notice or "none", kept or "no", lost))
    except Failure as why:
        print("fixture: %s" % why, file=sys.stderr)
        return 1
    finally:
        for folder, _, _ in os.walk(top):
            os.chmod(folder, 0o755)
        shutil.rmtree(top, ignore_errors=True)
    return SKIP if skipped == len(rows) else 0


if __name__ == "__main__":
    sys.exit(main())
