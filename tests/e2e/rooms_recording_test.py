#!/usr/bin/env python3
"""The show in two rooms through Snapcast, on this machine alone: the real program plays a library
of tone songs with --rooms into a server of its own, and two Snapcast clients (different host ids,
the second with an added latency) write what they play into files. Over two cross-fades:
  - both files carry every song's tone;
  - once the clients have settled, the two files play the same sound at the same moment within
    2 ms (the second one ahead by exactly its added latency);
  - neither file drops out for longer than 20 ms while the music plays;
  - the control socket's room list (the console's) shows both clients, and a room volume set
    there reaches that client (the server reports it and its file gets quieter);
  - the program exits cleanly and leaves no sink and no server behind.
Then, with snapserver off the PATH, the program says what to install and plays as before.
Run with Debian's Python (for numpy):

    xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 rooms_recording_test.py BUILD

The clients' files, their levels and the program's log stay in BUILD/test-artifacts/rooms/."""

import json
import os
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time

import numpy as np

from e2e_steps import (ControlSocket, close_program, fail, kill_if_running, null_sink_server,
                       register_library, require, tone_mp3, wait_for)

BUILD = os.path.abspath(sys.argv[1])
ARTIFACTS = os.path.join(BUILD, "test-artifacts", "rooms")
RATE = 48000
TONES = [400, 900, 1500]
SONG_SECONDS = 30
LATENCY_MS = 100
SYNC_MS = 2.0
DROPOUT_MS = 20
SETTLE_SECONDS = 3.0
# Songs hand over 20 s before their end: the second fade is over about this long after the start.
SHOW_SECONDS = 2 * (SONG_SECONDS - 20) + 14
QUIETER_DB = 6.0


def free_port_pair():
    """A port P such that P and P + 1 are free on the loopback."""
    for _ in range(50):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        if port < 65000 and all(port_free(p) for p in (port, port + 1)):
            return port
    fail("no free pair of ports")


def port_free(port):
    with socket.socket() as probe:
        try:
            probe.bind(("127.0.0.1", port))
            return True
        except OSError:
            return False


def server_status(port):
    with socket.create_connection(("127.0.0.1", port), timeout=5) as sock:
        sock.sendall(b'{"id":1,"jsonrpc":"2.0","method":"Server.GetStatus"}\r\n')
        reply = json.loads(sock.makefile("r").readline())
    return {c["id"]: c["config"]["volume"] for g in reply["result"]["server"]["groups"]
            for c in g["clients"]}


def make_store(work, port):
    os.makedirs(os.path.join(work, "music", "Tones"))
    songs = []
    for n, frequency in enumerate(TONES):
        path = os.path.join(work, "music", "Tones", "Band %d - Tone %d Hz.mp3" % (n, frequency))
        tone_mp3(path, frequency, SONG_SECONDS, channels=1)
        songs.append(path)
    store = os.path.join(work, "settings.sqlite3")
    register_library(BUILD, store, os.path.join(work, "music"))
    settings = {"SetExplicit": "1", "SetExtended": "0", "SetFade": "1", "SetSongInfo": "1",
                "SetTop": "1", "SetTransitions": "0", "RoomsPort": str(port)}
    db = sqlite3.connect(store)
    with db:
        db.executemany("INSERT OR REPLACE INTO entries (app, section, key, value) "
                       "VALUES ('DJGrooza', 'Settings', ?, ?)", settings.items())
    db.close()
    return store, songs


def mono(path):
    samples = np.fromfile(path, dtype="<i2").astype(np.float64) / 32768.0
    return samples[: len(samples) // 2 * 2].reshape(-1, 2).mean(axis=1)


def levels(signal_, window):
    count = len(signal_) // window
    power = (signal_[: count * window].reshape(count, window) ** 2).mean(axis=1)
    return 10 * np.log10(np.maximum(power, 1e-20))


def tone_level(signal_, frequency):
    """The strongest level in dBFS of a sine at `frequency` in any second of `signal_`."""
    best = -200.0
    t = np.arange(RATE) / RATE
    basis = np.exp(-2j * np.pi * frequency * t) * np.hanning(RATE)
    for start in range(0, len(signal_) - RATE, RATE // 2):
        amplitude = abs(signal_[start:start + RATE] @ basis) * 2 / np.hanning(RATE).sum()
        best = max(best, 20 * np.log10(max(amplitude / np.sqrt(2), 1e-12)))
    return best


def music_span(level, step):
    loud = np.flatnonzero(level > np.median(level[level > -100]) - 30) if np.any(level > -100) else []
    if len(loud) == 0:
        return None
    return loud[0] * step, loud[-1] * step


def dropouts(level, step, begin, end):
    """Runs of windows far below the music's level between `begin` and `end` seconds."""
    inside = level[int(begin / step):int(end / step)]
    floor = np.median(inside) - 30
    quiet = np.concatenate([[False], inside < floor, [False]])
    edges = np.flatnonzero(np.diff(quiet.astype(int)))
    return [(begin + a * step, (b - a) * step) for a, b in zip(edges[0::2], edges[1::2])]


def content_lag(a, b, around, span, start):
    """The lag in samples at which `b` repeats `a` (a[i] == b[i + lag]) most closely, within
    `span` of `around`, over two seconds of `a` from sample `start`. The songs' encoding noise
    tells a lag from one a whole period of their tone away."""
    piece = a[start:start + RATE * 2]
    best, best_lag = None, None
    for lag in range(around - span, around + span + 1):
        if start + lag < 0 or start + lag + len(piece) > len(b):
            continue
        difference = float(np.sum((piece - b[start + lag:start + lag + len(piece)]) ** 2))
        if best is None or difference < best:
            best, best_lag = difference, lag
    return best_lag, best


def sizes_offset(files, seconds):
    """The mean difference in frames between the two files' lengths, read together many times:
    where each client's file stands at the same moment."""
    differences = []
    deadline = time.time() + seconds
    while time.time() < deadline:
        first = os.path.getsize(files[0])
        second = os.path.getsize(files[1])
        differences.append((second - first) / 4.0)
        time.sleep(0.013)
    return float(np.mean(differences)), float(np.std(differences))


def program_pids(config):
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                if config.encode() in f.read():
                    found.append(pid)
        except OSError:
            pass
    return found


def run_rooms_show(work, pulse_env, store, songs, port):
    files = [os.path.join(ARTIFACTS, "room-a.raw"), os.path.join(ARTIFACTS, "room-b.raw")]
    sock_path = os.path.join(work, "djgrooza.sock")
    env = dict(pulse_env, DJGROOZA_SETTINGS=store, DJGROOZA_AO="pulse", HOME=work)
    log = open(os.path.join(ARTIFACTS, "program.log"), "w")
    program = subprocess.Popen([os.path.join(BUILD, "djgrooza"), "--ipc-server=" + sock_path,
                                "--rooms", songs[0]], env=env, stdout=log, stderr=subprocess.STDOUT)
    clients = []
    problems = []
    try:
        # The clients wait for the server and join it as soon as it listens: they hear the show
        # from its first song.
        for n, extra in enumerate([[], ["--latency", str(LATENCY_MS)]]):
            clients.append(subprocess.Popen(
                ["snapclient", "-h", "127.0.0.1", "-p", str(port), "--hostID", "room-" + "ab"[n],
                 "-i", str(n + 2), "--player", "file:filename=" + files[n], "--logsink", "null"]
                + extra, env=pulse_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for("the control socket", lambda: os.path.exists(sock_path), 120)
        dj = ControlSocket(sock_path)
        wait_for("the local room", lambda: any(
            r["id"] == "djgrooza-this-computer" for r in dj.command("rooms")), 60)
        ids = ["room-a#2", "room-b#3"]
        rooms = wait_for("both rooms in the console's list", lambda: (lambda r: r if all(
            i in [x["id"] for x in r] for i in ids) else None)(dj.command("rooms")), 30)
        print("rooms:", json.dumps(rooms), flush=True)
        time.sleep(SETTLE_SECONDS)
        offset, spread = sizes_offset(files, 8)
        time.sleep(max(0, SHOW_SECONDS - 8 - SETTLE_SECONDS))
        dj.command("room-volume", ids[0], "40")
        volume = wait_for("the volume at the server", lambda: (lambda v: v if v[ids[0]]["percent"] == 40
                                                               else None)(server_status(port + 1)), 10)
        shown = wait_for("the volume in the console's list", lambda: (lambda r: r if any(
            x["id"] == ids[0] and x["volume"] == 40 for x in r) else None)(dj.command("rooms")), 10)
        if volume[ids[1]]["percent"] != 100:
            problems.append("the other room's volume changed: %s" % volume)
        quiet_from = os.path.getsize(files[0]) / 4 / RATE + 1.5
        time.sleep(5)
        close_program(dj, program)
    finally:
        for client in clients:
            client.send_signal(signal.SIGTERM)
            client.wait(timeout=10)
        kill_if_running(program)
    if program.returncode != 0:
        problems.append("the program ended with %s" % program.returncode)
    return files, offset, spread, quiet_from, problems


def check_files(files, offset, spread, quiet_from):
    problems = []
    a, b = mono(files[0]), mono(files[1])
    step = 0.005
    for name, signal_ in zip("ab", (a, b)):
        for frequency in TONES:
            level = tone_level(signal_, frequency)
            print("room %s: %d Hz at %.1f dBFS" % (name, frequency, level), flush=True)
            if level < -40:
                problems.append("room %s does not carry the %d Hz song (%.1f dBFS)"
                                % (name, frequency, level))
        level = levels(signal_[: int(quiet_from * RATE)], int(RATE * step))
        span = music_span(level, step)
        if span is None:
            problems.append("room %s holds no music" % name)
            continue
        gaps = [g for g in dropouts(level, step, span[0] + SETTLE_SECONDS, span[1] - 0.5)
                if g[1] * 1000 > DROPOUT_MS]
        if gaps:
            problems.append("room %s dropped out (start s, length s): %s" % (name, gaps))
    # a[i] and b[i + offset] were written at the same moment; b plays LATENCY_MS ahead, so what
    # a holds at i, b holds LATENCY_MS earlier.
    expected = int(round(offset - LATENCY_MS * RATE / 1000))
    lag, _ = content_lag(a, b, expected, RATE // 10, int(len(a) * 0.4))
    if lag is None:
        return problems + ["the two rooms' files do not overlap"]
    error_ms = (lag - offset) * 1000.0 / RATE + LATENCY_MS
    print("files: b is %.1f frames (spread %.1f) past a; the content lines up at %d: %.2f ms off"
          % (offset, spread, lag, error_ms), flush=True)
    if abs(error_ms) > SYNC_MS:
        problems.append("the rooms are %.2f ms apart (allowed %.1f ms)" % (error_ms, SYNC_MS))
    tail_a = levels(a[int(quiet_from * RATE):], RATE // 10)
    tail_b = levels(b[int((quiet_from + offset / RATE) * RATE):], RATE // 10)
    count = min(len(tail_a), len(tail_b))
    drop = float(np.median(tail_b[:count]) - np.median(tail_a[:count])) if count else 0.0
    print("room a is %.1f dB below room b after its volume was set" % drop, flush=True)
    if drop < QUIETER_DB:
        problems.append("room a is only %.1f dB quieter after its volume was set to 40" % drop)
    return problems


def run_without_snapserver(work, pulse_env, store, songs):
    """The program with --rooms but snapserver off the PATH."""
    bin_dir = os.path.join(work, "bin")
    os.makedirs(bin_dir)
    for tool in ("pactl", "snapclient"):
        os.symlink(shutil.which(tool), os.path.join(bin_dir, tool))
    sock_path = os.path.join(work, "plain.sock")
    env = dict(pulse_env, DJGROOZA_SETTINGS=store, DJGROOZA_AO="null", HOME=work, PATH=bin_dir)
    log_path = os.path.join(ARTIFACTS, "without-snapserver.log")
    program = subprocess.Popen([os.path.join(BUILD, "djgrooza"), "--ipc-server=" + sock_path,
                                "--rooms", songs[1]], env=env, stdout=open(log_path, "w"),
                               stderr=subprocess.STDOUT)
    try:
        wait_for("the control socket", lambda: os.path.exists(sock_path), 120)
        dj = ControlSocket(sock_path)
        wait_for("the song", lambda: dj.command("get", "playState") == "playing", 60)
        close_program(dj, program)
    finally:
        kill_if_running(program)
    text = open(log_path).read()
    problems = []
    if "install the package snapserver" not in text or "apt install snapserver" not in text:
        problems.append("without snapserver the program did not say what to install:\n" + text)
    if program.returncode != 0:
        problems.append("without snapserver the program ended with %s" % program.returncode)
    return problems


def main():
    os.makedirs(ARTIFACTS, exist_ok=True)
    require("pulseaudio", "pactl", "ffmpeg", "snapserver", "snapclient")
    work = tempfile.mkdtemp(prefix="djgrooza-rooms-")
    port = free_port_pair()
    store, songs = make_store(work, port)
    pulse_env, pulse = null_sink_server(os.path.join(work, "pulse"), RATE)
    problems = []
    try:
        files, offset, spread, quiet_from, problems = run_rooms_show(work, pulse_env, store, songs,
                                                                     port)
        sinks = subprocess.run(["pactl", "list", "short", "sinks"], env=pulse_env,
                               capture_output=True, text=True).stdout
        if "djgrooza_rooms" in sinks:
            problems.append("the program left its sink behind:\n" + sinks)
        left = program_pids(os.path.join(BUILD, "Rooms", "snapserver.conf"))
        if left:
            problems.append("the program left its server running: %s" % left)
        problems += check_files(files, offset, spread, quiet_from)
        problems += run_without_snapserver(work, pulse_env, store, songs)
    finally:
        pulse.send_signal(signal.SIGKILL)
        pulse.wait()
    if problems:
        fail("; ".join(problems))
    shutil.rmtree(work, ignore_errors=True)
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
