#!/usr/bin/env python3
"""A script builds the queue over the control socket and the real program plays it: installed
into a temporary prefix, started on a library of short tones with the real players (mpv's null
output), the script finds three songs by genre and by search, requests them by id and by path,
puts them in order with the queue commands, and hears them start in that order. Run inside a
virtual screen:

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 socket_queue_test.py BUILD"""

import os
import subprocess
import sys
import tempfile

from e2e_steps import (ControlSocket, close_program, expect_empty_error_log, fail,
                       kill_if_running, register_library, tone_mp3, wait_for)

BUILD = os.path.abspath(sys.argv[1])
ARTIFACTS = os.path.join(BUILD, "test-artifacts", "e2e")
SONG_SECONDS = 12


def make_library(folder):
    """Two genres of three short songs each, each a different tone, and a long song to open the
    show with, so that no change of track comes while the script builds its queue. Returns the
    opener's path."""
    for g, genre in enumerate(["Disco", "Techno"]):
        os.makedirs(os.path.join(folder, genre))
        for n in range(3):
            path = os.path.join(folder, genre, "Band %s%d - %s Song %d.mp3" % (genre[0], n, genre, n))
            tone_mp3(path, 220 + 110 * (g * 3 + n), SONG_SECONDS)
    opener = os.path.join(folder, "Disco", "Band D9 - Opener.mp3")
    tone_mp3(opener, 990, 120)
    return opener


def main():
    os.makedirs(ARTIFACTS, exist_ok=True)
    work = tempfile.mkdtemp(prefix="djgrooza-queue-")
    prefix = os.path.join(work, "prefix")
    subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL)
    folder = os.path.join(prefix, "lib", "djgrooza")
    music = os.path.join(work, "music")
    opener = make_library(music)
    store = os.path.join(work, "settings.sqlite3")
    register_library(folder, store, music)

    sock_path = os.path.join(work, "djgrooza.sock")
    env = dict(os.environ, DJGROOZA_SETTINGS=store, DJGROOZA_AO="null", HOME=work)
    log = open(os.path.join(ARTIFACTS, "socket_queue.log"), "w")
    program = subprocess.Popen([os.path.join(folder, "djgrooza"), "--ipc-server=" + sock_path,
                                "--stage", opener], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        wait_for("the control socket", lambda: os.path.exists(sock_path), 60)
        dj = ControlSocket(sock_path)
        wait_for("the first track", lambda: dj.command("get", "currentTrack"), 60)
        dj.command("observe", "track-started")

        genres = dj.command("get", "genres")
        if "Disco" not in genres or "Techno" not in genres:
            fail("the genres are %r" % genres)
        techno = {song["name"]: song for song in dj.command("library", "Techno")}
        found = dj.command("search", "disco song 1")
        if [song["name"] for song in found] != ["Band D1 - Disco Song 1"]:
            fail("the search found %r" % found)
        first, second = found[0], techno["Band T2 - Techno Song 2"]
        third = os.path.join(music, "Techno", "Band T0 - Techno Song 0.mp3")

        # Requested out of order, then put in order behind whatever the DJ had prepared.
        waiting = len(dj.command("get", "queue"))
        dj.command("request", second["id"])
        dj.command("request", third, "Ann")
        dj.command("request", first["id"])
        dj.command("queue-move", str(waiting + 2), str(waiting))
        for _ in range(waiting):
            dj.command("queue-remove", "0")
        queue = dj.command("get", "queue")
        wanted = [first["path"], second["path"], third]
        if [entry["path"] for entry in queue] != wanted:
            fail("the queue is %r" % queue)
        if [entry["requester"] for entry in queue] != [None, None, "Ann"]:
            fail("the requesters are %r" % queue)
        if dj.command("get", "nextTrack")["path"] != first["path"]:
            fail("the head of the queue is not the next track")

        # The first by a skip, the other two as the DJ mixes them in at the end of each song.
        dj.command("movie-command", "controller", "swfSkip")
        heard = []
        for path in wanted:
            event = dj.next_event("track-started", SONG_SECONDS + 20)
            if event["path"] != path or event["video"]:
                fail("after %r the track %r started, not %r" % (heard, event, path))
            heard.append(path)
            print("started: " + path, flush=True)

        close_program(dj, program)
    finally:
        kill_if_running(program)

    expect_empty_error_log(folder)
    print("the three songs queued over the socket played in their order", flush=True)


main()
