#!/usr/bin/env python3
"""The show in two rooms through Snapcast, on this machine alone: the real program plays a library
of tone songs with --rooms into a server of its own, and two Snapcast clients (different host ids,
the first with an added latency) play it. Each client plays into one channel of the same
recorded sink of a sound server of the test's own (room A on the left, room B on the right), so
that one recording holds both rooms on one clock. (A client's file player cannot show this: it
writes on a timer that slips on a busy machine, so its file's positions are not times.) Over two
cross-fades:
  - both rooms carry every song's tone;
  - once the clients have settled, the two rooms play the same sound at the same moment within
    2 ms (room A ahead by exactly its added latency);
  - neither room drops out for longer than 20 ms while the music plays;
  - the control socket's room list (the console's) shows both clients, and a room volume set
    there reaches that client (the server reports it and the room gets quieter);
  - the program exits cleanly and leaves no sink and no server behind.
Then, with snapserver off the PATH, the program says what to install and plays as before.
Run with Debian's Python (for numpy):

    xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 rooms_recording_test.py BUILD

The recording and the program's log stay in BUILD/test-artifacts/rooms/."""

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


def room_sinks(env):
    """The sinks "room_a" and "room_b", which play into the left and the right channel of the null
    sink "pair", whose monitor is recorded."""
    quiet = dict(env=env, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["pactl", "load-module", "module-null-sink", "sink_name=pair",
                    "rate=%d" % RATE, "channels=2"], **quiet)
    for name, channel in (("room_a", "front-left"), ("room_b", "front-right")):
        subprocess.run(["pactl", "load-module", "module-remap-sink", "sink_name=" + name,
                        "master=pair", "channels=2",
                        "master_channel_map=%s,%s" % (channel, channel),
                        "channel_map=front-left,front-right", "remix=no"], **quiet)


def read_rooms(path):
    samples = np.fromfile(path, dtype="<i2").astype(np.float64) / 32768.0
    frames = samples[: len(samples) // 2 * 2].reshape(-1, 2)
    return frames[:, 0], frames[:, 1]


def levels(signal_, window):
    count = len(signal_) // window
    power = (signal_[: count * window].reshape(count, window) ** 2).mean(axis=1)
    return 10 * np.log10(np.maximum(power, 1e-20))


def tone_envelope(signal_, frequency):
    """The amplitude of a sine at `frequency`, over 10 ms every millisecond. The tones lie 100 Hz
    multiples apart, where a 10 ms average has its zeros, so each is measured alone."""
    window, hop = RATE // 100, RATE // 1000
    t = np.arange(len(signal_)) / RATE
    sums = np.concatenate([[0], np.cumsum(signal_ * np.exp(-2j * np.pi * frequency * t))])
    starts = np.arange(0, len(signal_) - window, hop)
    return np.abs(sums[starts + window] - sums[starts]) * 2 / window


def crossings(envelope, level, begin, end):
    """(time in ms, direction) of each time between `begin` and `end` ms where `envelope` passes
    `level`, between its millisecond steps: +1 up, -1 down."""
    above = envelope >= level
    found = []
    for i in np.flatnonzero(above[1:] != above[:-1]):
        if begin <= i < end:
            found.append((i + (level - envelope[i]) / (envelope[i + 1] - envelope[i]),
                          1 if above[i + 1] else -1))
    return found


def envelope_lag(envelope_a, envelope_b, at, around=500, lags=(80, 120)):
    """How many ms room B's envelope follows room A's around `at` ms: the peak, between its
    millisecond steps, of the two shapes' correlation over `around` ms either side. The whole
    shape of a fade times the rooms; one level passed on a slow fade is moved by a hundredth of
    a dB between two 10 ms windows as much as by milliseconds."""
    seg_a = envelope_a[at - around:at + around]
    seg_a = seg_a - seg_a.mean()
    scores = []
    for lag in range(lags[0], lags[1] + 1):
        seg_b = envelope_b[at - around + lag:at + around + lag]
        seg_b = seg_b - seg_b.mean()
        scores.append(float(np.dot(seg_a, seg_b) /
                            (np.linalg.norm(seg_a) * np.linalg.norm(seg_b) + 1e-12)))
    k = int(np.argmax(scores))
    if 0 < k < len(scores) - 1:
        before, peak, after = scores[k - 1], scores[k], scores[k + 1]
        return lags[0] + k + 0.5 * (before - after) / (before - 2 * peak + after)
    return float(lags[0] + k)


def dropouts(level, step, begin, end):
    """Runs of windows far below the music's level between `begin` and `end` seconds."""
    inside = level[int(begin / step):int(end / step)]
    floor = np.median(inside) - 30
    quiet = np.concatenate([[False], inside < floor, [False]])
    edges = np.flatnonzero(np.diff(quiet.astype(int)))
    return [(begin + a * step, (b - a) * step) for a, b in zip(edges[0::2], edges[1::2])]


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
    """Plays the show in two rooms; returns the recording, when the clients were in the list and
    when room A's volume was set (s into the recording), and the problems seen."""
    recording = os.path.join(ARTIFACTS, "rooms.raw")
    # The program's server keeps its rooms' volumes from show to show: this show starts afresh.
    shutil.rmtree(os.path.join(BUILD, "Rooms", "server"), ignore_errors=True)
    sock_path = os.path.join(work, "djgrooza.sock")
    env = dict(pulse_env, DJGROOZA_SETTINGS=store, DJGROOZA_AO="pulse", HOME=work)
    log = open(os.path.join(ARTIFACTS, "program.log"), "w")
    recorder = subprocess.Popen(["parec", "-d", "pair.monitor", "--format=s16le",
                                 "--rate=%d" % RATE, "--channels=2", "--latency-msec=20",
                                 recording], env=pulse_env)
    began = time.time()
    program = subprocess.Popen([os.path.join(BUILD, "djgrooza"), "--ipc-server=" + sock_path,
                                "--rooms", songs[0]], env=env, stdout=log, stderr=subprocess.STDOUT)
    clients = []
    problems = []
    try:
        # The clients wait for the server and join it as soon as it listens: they hear the show
        # from its first song.
        for n, extra in enumerate([["--latency", str(LATENCY_MS)], []]):
            clients.append(subprocess.Popen(
                ["snapclient", "-h", "127.0.0.1", "-p", str(port), "--hostID", "room-" + "ab"[n],
                 "-i", str(n + 2), "--player", "pulse", "-s", "room_" + "ab"[n],
                 "--logsink", "null"] + extra,
                env=pulse_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for("the control socket", lambda: os.path.exists(sock_path), 120)
        dj = ControlSocket(sock_path)
        ids = ["room-a#2", "room-b#3"]
        rooms = wait_for("both rooms and this computer in the console's list", lambda: (
            lambda r: r if all(i in [x["id"] for x in r]
                               for i in ids + ["djgrooza-this-computer"]) else None)(
            dj.command("rooms")), 60)
        joined = time.time() - began
        print("rooms:", json.dumps(rooms), flush=True)
        time.sleep(SHOW_SECONDS)
        dj.command("room-volume", ids[0], "40")
        set_at = time.time() - began
        volumes = wait_for("the volume at the server", lambda: (
            lambda v: v if v[ids[0]]["percent"] == 40 else None)(server_status(port + 1)), 10)
        wait_for("the volume in the console's list", lambda: any(
            x["id"] == ids[0] and x["volume"] == 40 for x in dj.command("rooms")), 10)
        if volumes[ids[1]]["percent"] != 100:
            problems.append("the other room's volume changed: %s" % volumes)
        time.sleep(5)
        close_program(dj, program)
    finally:
        for process in clients + [recorder]:
            process.send_signal(signal.SIGTERM)
            process.wait(timeout=10)
        kill_if_running(program)
    if program.returncode != 0:
        problems.append("the program ended with %s" % program.returncode)
    return recording, joined, set_at, problems


def check_rooms(recording, joined, set_at):
    problems = []
    a, b = read_rooms(recording)
    settled = (joined + SETTLE_SECONDS) * 1000
    # Snapcast's buffer: what was set reaches the rooms a second later.
    changed = (set_at + 1.0) * 1000
    lags = []
    for frequency in TONES:
        envelopes = [tone_envelope(a, frequency), tone_envelope(b, frequency)]
        for name, envelope in zip("ab", envelopes):
            peak = 20 * np.log10(max(envelope.max(), 1e-9) / np.sqrt(2))
            print("room %s: %d Hz at most %.1f dBFS" % (name, frequency, peak), flush=True)
            if peak < -40:
                problems.append("room %s does not carry the %d Hz song" % (name, frequency))
        half = envelopes[1][int(settled):int(changed)].max() / 2
        times_a = crossings(envelopes[0], half, settled, changed)
        times_b = crossings(envelopes[1], half, settled, changed)
        # A slow fade may pass the level more than once: only a lone passing in each room, the
        # same way, is a moment both rooms can be timed by.
        lone = [(t, d) for t, d in times_b if sum(abs(u - t) < 200 for u, _ in times_b) == 1]
        for t, direction in times_a:
            if sum(abs(u - t) < 200 for u, _ in times_a) > 1:
                continue
            near = [u for u, e in lone if e == direction and abs(u - t - LATENCY_MS) < 20]
            inside = settled + 500 <= t and t + 700 <= min(changed, len(envelopes[1]))
            if len(near) == 1 and inside:
                lags.append(envelope_lag(envelopes[0], envelopes[1], int(t)))
    print("room B follows room A by (ms): %s" % ", ".join("%.2f" % lag for lag in lags),
          flush=True)
    if len(lags) < 2:
        problems.append("only %d song changes were heard in both rooms" % len(lags))
    off = [lag for lag in lags if abs(lag - LATENCY_MS) > SYNC_MS]
    if off:
        problems.append("the rooms were apart by %s ms, not %d within %.0f"
                        % (off, LATENCY_MS, SYNC_MS))
    step = 0.005
    for name, signal_ in zip("ab", (a, b)):
        level = levels(signal_, int(RATE * step))
        gaps = [g for g in dropouts(level, step, settled / 1000, changed / 1000)
                if g[1] * 1000 > DROPOUT_MS]
        if gaps:
            problems.append("room %s dropped out (start s, length s): %s" % (name, gaps))
    after = slice(int((changed / 1000 + 0.5) * RATE), int((changed / 1000 + 3.5) * RATE))
    drop = float(np.median(levels(b[after], RATE // 10)) - np.median(levels(a[after], RATE // 10)))
    print("room A is %.1f dB below room B after its volume was set" % drop, flush=True)
    if drop < QUIETER_DB:
        problems.append("room A is only %.1f dB quieter after its volume was set to 40" % drop)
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
        room_sinks(pulse_env)
        recording, joined, set_at, problems = run_rooms_show(work, pulse_env, store, songs, port)
        sinks = subprocess.run(["pactl", "list", "short", "sinks"], env=pulse_env,
                               capture_output=True, text=True).stdout
        if "djgrooza_rooms" in sinks:
            problems.append("the program left its sink behind:\n" + sinks)
        left = program_pids(os.path.join(BUILD, "Rooms", "snapserver.conf"))
        if left:
            problems.append("the program left its server running: %s" % left)
        problems += check_rooms(recording, joined, set_at)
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
