#!/usr/bin/env python3
"""The real program end to end: installed into a temporary prefix, started on a generated library
of short songs with the real players (no sound card: mpv's null output), the real movies and a
store of its own, then driven as a desktop and a script drive it: playerctl over MPRIS and the
control socket. Run inside a session bus and a virtual screen:

    dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24" python3 real_program_test.py BUILD

Screenshots of the stage and the controller are kept in BUILD/test-artifacts/e2e/."""

import os
import sqlite3
import subprocess
import sys
import tempfile
import time

from e2e_steps import (ControlSocket, close_program, expect_empty_error_log, fail,
                       kill_if_running, register_library, tone_mp3, wait_for)

BUILD = os.path.abspath(sys.argv[1])
ARTIFACTS = os.path.join(BUILD, "test-artifacts", "e2e")
SONG_SECONDS = 30


def make_library(folder):
    """Two genres of short songs, each a different tone, named the way the library reads them."""
    songs = []
    for g, genre in enumerate(["Disco", "Techno"]):
        os.makedirs(os.path.join(folder, genre))
        for n in range(3):
            path = os.path.join(folder, genre, "Band %s%d - %s Song %d.mp3" % (genre[0], n, genre, n))
            tone_mp3(path, 220 + 110 * (g * 3 + n), SONG_SECONDS)
            songs.append(path)
    return songs


def playerctl(*words):
    result = subprocess.run(["playerctl", "-p", "djgrooza"] + list(words),
                            capture_output=True, text=True, timeout=20)
    return result.stdout.strip()


def screenshot(name):
    path = os.path.join(ARTIFACTS, name + ".png")
    subprocess.run(["import", "-window", "root", path], check=True)
    print("screenshot: " + path, flush=True)


def main():
    os.makedirs(ARTIFACTS, exist_ok=True)
    work = tempfile.mkdtemp(prefix="djgrooza-e2e-")
    prefix = os.path.join(work, "prefix")
    subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL)
    folder = os.path.join(prefix, "lib", "djgrooza")
    songs = make_library(os.path.join(work, "music"))
    store = os.path.join(work, "settings.sqlite3")
    register_library(folder, store, os.path.join(work, "music"))

    sock_path = os.path.join(work, "djgrooza.sock")
    env = dict(os.environ, DJGROOZA_SETTINGS=store, DJGROOZA_AO="null", HOME=work)
    log = open(os.path.join(ARTIFACTS, "program.log"), "w")
    program = subprocess.Popen([os.path.join(folder, "djgrooza"), "--ipc-server=" + sock_path,
                                "--stage", songs[0]], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        wait_for("the control socket", lambda: os.path.exists(sock_path), 60)
        dj = ControlSocket(sock_path)
        wait_for("MPRIS", lambda: playerctl("status") == "Playing", 60)
        first = wait_for("the first title", lambda: playerctl("metadata", "title"), 20)
        if first != "Disco Song 0":
            fail("the song on the command line plays first, not %r" % first)
        screenshot("stage")

        # The DJ chooses and cross-fades into a second and a third song by himself.
        second = wait_for("a second song", lambda: (t := playerctl("metadata", "title")) != first and t, SONG_SECONDS + 30)
        third = wait_for("a third song", lambda: (t := playerctl("metadata", "title")) != second and t, SONG_SECONDS + 30)
        print("played %r, %r, %r" % (first, second, third), flush=True)

        # The control socket reads the show and sends a controller command.
        if not isinstance(dj.command("get", "queue"), list):
            fail("the queue is no list")
        scene = dj.command("get", "scene")
        if not isinstance(scene, int) or scene < 1:
            fail("the stage reports no scene: %r" % scene)
        dj.command("movie-command", "controller", "swfVolume", "60")
        if dj.command("get", "volume") != 60:
            fail("the controller's volume command did not reach the slider")
        dj.command("movie-command", "controller", "swfConsole")
        time.sleep(2)
        screenshot("controller")
        dj.command("movie-command", "controller", "swfConsole")

        # Next skips; Pause holds the position and Play resumes it; Stop stops.
        playerctl("next")
        wait_for("Next to skip", lambda: (t := playerctl("metadata", "title")) != third and t, 20)
        time.sleep(2)
        playerctl("pause")
        wait_for("Paused", lambda: playerctl("status") == "Paused", 10)
        held = float(playerctl("position"))
        time.sleep(2)
        if abs(float(playerctl("position")) - held) > 0.3:
            fail("the position moved while paused")
        playerctl("play")
        wait_for("Playing again", lambda: playerctl("status") == "Playing", 10)
        wait_for("the position to go on", lambda: float(playerctl("position")) > held + 0.5, 10)
        playerctl("stop")
        wait_for("Stopped", lambda: playerctl("status") == "Stopped", 10)

        close_program(dj, program)
    finally:
        kill_if_running(program)

    expect_empty_error_log(folder)
    shown = sqlite3.connect(store).execute(
        "select value from entries where section='Settings' and key='ShowDJ'").fetchone()
    if shown != ("1",):
        fail("quitting did not store ShowDJ as 1 but %r" % (shown,))
    print("the real program played, cross-faded, skipped, paused, resumed and stopped", flush=True)


main()
