#!/usr/bin/env python3
"""The real program killed (SIGKILL) at random moments while it writes its settings store, then
started again on what the kill left, round after round.

    python3 kill_while_writing.py BUILD [--rounds N] [--seed S]     default: 100 rounds, seed 1

BUILD is a build tree (it is installed into a temporary prefix). CRASH_ROUNDS in the environment
sets the rounds when --rounds is not given. Without a display the script runs itself on a
virtual screen.

Each round starts the program on a song (a hand pick, written while it starts), waits for the
show to play it and drives it through its control socket without pause: volume steps, the
explicit flag, the start and end marks and clearing of the song's information, and the options
console opened and applied (its flags are written in one batch). The kill comes either while it
starts (before the first track plays) or while those commands run. After each kill a copy of the
store (the file and its write-ahead log) must pass PRAGMA integrity_check and hold:
  - every entry that was there before the round (the program removes none of these);
  - the hand pick of the round's song at its old count or one more, and no other pick changed;
  - song information values of the forms the commands write;
  - the console's batch whole: flags taken out of the store before the round (every third
    round, when none is missing) are either all still missing or all written.
The next round's start opens the store as the kill left it (only a round that takes flags out
touches it in between), and a last start after the final kill must open it and quit cleanly."""

import argparse
import json
import os
import random
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

# The library set-up is the end-to-end scripts'.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from e2e_steps import register_library, tone_mp3  # noqa: E402

APP = "DJGrooza"
ANIMATIONS = "Character Animations"
BATCH_FLAGS = ["ZibWave", "ZibDrinkSoda", "ZibTakeShot", "ZibEatChips", "ZibRemote",
               "ZibGrabRecord", "ZibScratch", "ZibShoutOuts", "ZibZoom"]
MOST_PICKED = "Trends\\MostPicked"
SONG_INFO = "SongInfo\\"
START_SECONDS = 90


def number(text):
    try:
        float(text)
        return True
    except ValueError:
        return False


# The forms of the song information values that the driven commands write.
SONG_INFO_FORMS = {
    "Volume": lambda v: v == "" or (number(v) and float(v).is_integer()),
    "Explicit": lambda v: v in ("Yes", "No"),
    "SongStart": lambda v: v == "" or number(v),
    "SongEnd": lambda v: v == "" or number(v),
    "RestartStart": lambda v: v == "",
    "RestartEnd": lambda v: v == "",
}

# The commands sent while the program runs, as (movie, command) lists; the console's apply is
# opening it and closing it.
COMMANDS = [
    [("controller", "swfVolumeDown")],
    [("controller", "swfVolumeDown")],
    [("controller", "swfVolumeUp")],
    [("controller", "swfExplicit")],
    [("controller", "swfBegin")],
    [("controller", "swfEnd")],
    [("controller", "swfClear")],
    [("controller", "swfOptions"), ("console", "swfClose")],
]


class Failed(Exception):
    pass


def make_library(folder):
    songs = []
    for g, genre in enumerate(["Disco", "Techno"]):
        os.makedirs(os.path.join(folder, genre))
        for n in range(2):
            path = os.path.join(folder, genre, "Band %s%d - Song %d.mp3" % (genre[0], n, n))
            tone_mp3(path, 220 + 110 * (2 * g + n), 30)
            songs.append(path)
    return songs


def read_store(store, scratch):
    """The entries of a copy of the store as the program would find it, after checking it."""
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    copy = os.path.join(scratch, "store.sqlite3")
    for suffix in ["", "-wal"]:
        if os.path.exists(store + suffix):
            shutil.copyfile(store + suffix, copy + suffix)
    db = sqlite3.connect(copy)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchall()
        if verdict != [("ok",)]:
            raise Failed("integrity_check: %s" % verdict)
        return {(section, key): value for section, key, value in db.execute(
            "SELECT section, key, value FROM entries WHERE app=?", (APP,))}
    finally:
        db.close()


def take_out_flags(store, rng):
    flags = rng.sample(BATCH_FLAGS, rng.randint(2, len(BATCH_FLAGS)))
    db = sqlite3.connect(store)
    with db:
        db.executemany("DELETE FROM entries WHERE app=? AND section=? AND key=?",
                       [(APP, ANIMATIONS, flag) for flag in flags])
    db.close()


def check_round(before, after, song):
    problems = []
    for entry, value in before.items():
        if entry not in after:
            problems.append("lost %s = %r" % (entry, value))
    for (section, key), value in after.items():
        old = before.get((section, key))
        if value == old:
            continue
        if section == MOST_PICKED:
            expected = str(int(old or 0) + 1)
            if key != song or value != expected:
                problems.append("hand pick %s went from %r to %r" % (key, old, value))
        elif section.startswith(SONG_INFO) and key in SONG_INFO_FORMS:
            if not SONG_INFO_FORMS[key](value):
                problems.append("song information %s\\%s holds %r" % (section, key, value))
    missing = [f for f in BATCH_FLAGS if (ANIMATIONS, f) not in before]
    written = [f for f in missing if (ANIMATIONS, f) in after]
    if written and len(written) != len(missing):
        problems.append("the console's batch is torn: wrote %s of %s" % (written, missing))
    for flag in written:
        if after[(ANIMATIONS, flag)] not in ("0", "1"):
            problems.append("flag %s holds %r" % (flag, after[(ANIMATIONS, flag)]))
    if problems:
        raise Failed("; ".join(problems))
    return bool(written)


def drive(sock_path, rng, stop):
    """Sends commands until the program is gone or `stop` is set; returns how many were answered."""
    answered = 0
    try:
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as sock:
            sock.connect(sock_path)
            lines = sock.makefile("r", encoding="utf-8")
            while not stop.is_set():
                for movie, command in rng.choice(COMMANDS):
                    sock.sendall((json.dumps({"command": ["movie-command", movie, command]}) +
                                  "\n").encode())
                    if not lines.readline():
                        return answered
                    answered += 1
    except OSError:
        pass
    return answered


class Program:
    def __init__(self, executable, sock_path, song, env, log):
        if os.path.exists(sock_path):
            os.remove(sock_path)
        self.sock_path = sock_path
        self.started = time.time()
        self.process = subprocess.Popen([executable, "--ipc-server=" + sock_path, "--stage", song],
                                        env=env, stdout=log, stderr=subprocess.STDOUT)

    def wait_for_socket(self, until):
        while time.time() < until:
            if self.process.poll() is not None:
                raise Failed("the program ended with %s while starting" % self.process.returncode)
            if os.path.exists(self.sock_path):
                try:
                    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as sock:
                        sock.connect(self.sock_path)
                    return True
                except OSError:
                    pass
            time.sleep(0.05)
        return False

    def wait_for_show(self, until):
        """Whether a track plays before `until`: the commands below act on the current song."""
        if not self.wait_for_socket(until):
            return False
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as sock:
            sock.connect(self.sock_path)
            lines = sock.makefile("r", encoding="utf-8")
            while time.time() < until:
                sock.sendall(b'{"command": ["get", "currentTrack"]}\n')
                reply = lines.readline()
                if not reply:
                    raise Failed("the program closed its socket while starting")
                if json.loads(reply).get("data"):
                    return True
                time.sleep(0.1)
        return False

    def kill(self):
        if self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGKILL)
        self.process.wait()


def start_and_quit(program, what):
    """Lets `program` start its show and quit as usual; returns the seconds the start took."""
    try:
        if not program.wait_for_show(program.started + START_SECONDS):
            raise Failed("no track played %s" % what)
        seconds = time.time() - program.started
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as sock:
            sock.settimeout(60)
            sock.connect(program.sock_path)
            sock.sendall(b'{"command": ["movie-command", "controller", "swfClose"]}\n')
            sock.makefile("r").readline()
        if program.process.wait(timeout=60) != 0:
            raise Failed("the program quit with %s %s" % (program.process.returncode, what))
        return seconds
    finally:
        program.kill()


def run(build, rounds, seed):
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix="djgrooza-crash-")
    prefix = os.path.join(work, "prefix")
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL)
    folder = os.path.join(prefix, "lib", "djgrooza")
    executable = os.path.join(folder, "djgrooza")
    songs = make_library(os.path.join(work, "music"))
    store = os.path.join(work, "settings.sqlite3")
    register_library(folder, store, os.path.join(work, "music"))
    sock_path = os.path.join(work, "djgrooza.sock")
    scratch = os.path.join(work, "check")
    env = dict(os.environ, DJGROOZA_SETTINGS=store, DJGROOZA_AO="null", HOME=work)
    log = open(os.path.join(work, "program.log"), "w")

    # A first start seeds the store's defaults and measures how long a start takes; the kills
    # are about a store in use.
    start_seconds = start_and_quit(Program(executable, sock_path, songs[0], env, log),
                                   "on the first start")
    before = read_store(store, scratch)
    kills = {"starting": 0, "writing": 0}
    commands = applied = 0
    began = time.time()
    for n in range(1, rounds + 1):
        if n % 3 == 0 and all((ANIMATIONS, f) in before for f in BATCH_FLAGS):
            take_out_flags(store, rng)
            before = read_store(store, scratch)
        song = rng.choice(songs)
        while_starting = rng.random() < 0.2
        delay = rng.uniform(0, start_seconds) if while_starting else rng.uniform(0.05, 1.5)
        program = Program(executable, sock_path, song, env, log)
        stop = threading.Event()
        try:
            if while_starting:
                program.wait_for_socket(program.started + delay)
                kills["starting"] += 1
            else:
                if not program.wait_for_show(program.started + START_SECONDS):
                    raise Failed("no track played %d s after the start" % START_SECONDS)
                answered, commands_rng = [], random.Random(rng.random())
                writer = threading.Thread(
                    target=lambda: answered.append(drive(sock_path, commands_rng, stop)))
                writer.start()
                time.sleep(delay)
                kills["writing"] += 1
        finally:
            program.kill()
            stop.set()
        if not while_starting:
            writer.join()
            commands += answered[0]
        try:
            after = read_store(store, scratch)
            applied += check_round(before, after, song)
        except (Failed, sqlite3.Error) as problem:
            keep = os.path.join(work, "failed-round-%d" % n)
            shutil.copytree(scratch, keep)
            raise Failed("round %d (killed %.2f s after %s): %s; the store is kept in %s" % (
                n, delay, "start" if while_starting else "the socket opened", problem, keep))
        before = after
        print("round %d: killed %s after %.2f s" % (
            n, "while starting" if while_starting else "while writing", delay), flush=True)

    # The last kill's store opens too, and the program quits on it as usual.
    start_and_quit(Program(executable, sock_path, songs[0], env, log), "after the last kill")
    read_store(store, scratch)
    print("%d rounds in %.0f s: %d kills while starting, %d while writing (%d commands answered, "
          "%d console batches written whole)" % (rounds, time.time() - began, kills["starting"],
                                                 kills["writing"], commands, applied), flush=True)
    shutil.rmtree(work)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build")
    parser.add_argument("--rounds", type=int, default=int(os.environ.get("CRASH_ROUNDS", "100")))
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        # A display number of its own, so that runs started together do not race for one.
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-n", str(100 + os.getpid() % 800), "-s",
                               "-screen 0 1280x1024x24",
                               sys.executable] + sys.argv)
    try:
        run(os.path.abspath(options.build), options.rounds, options.seed)
    except Failed as problem:
        print("FAIL: %s" % problem, flush=True)
        sys.exit(1)


main()
