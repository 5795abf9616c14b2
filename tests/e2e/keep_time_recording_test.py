#!/usr/bin/env python3
"""The show keeps time while its stage is drawn: the real program plays a library of tone songs
(one tone each, so that every song's level can be followed in the recording) on a full-HD
virtual screen with the stage shown, into a PulseAudio null sink whose monitor is recorded.
With --load, two busy processes keep both cores loaded for the whole run. Over at least three
cross-fades:
  - the outgoing song falls at the schedule's rate (6 dB/s) within 10 %;
  - the fade takes the schedule's time within 5 %: from the outgoing song's first 1.2 dB down
    (0.6 s after the incoming song starts) until it is 50 dB down, at 6 dB/s;
  - the incoming song is heard no later than 0.5 s after the outgoing one's first fall;
  - no 10 ms of the music falls more than 30 dB below its level (the fades never do);
  - every song sounds in one piece (no false restart, no song breaking off and coming back).
Run on a virtual screen of that size, with Debian's Python (for numpy):

    xvfb-run -a -s "-screen 0 1920x1080x24" /usr/bin/python3 keep_time_recording_test.py BUILD [--load]

The recording, the level traces and the program's log stay in BUILD/test-artifacts/keep-time/."""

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

from e2e_steps import (fail, null_sink_server, record, register_library, require, tone_mp3,
                       wait_for)

BUILD = os.path.abspath(sys.argv[1])
LOAD = "--load" in sys.argv[2:]
ARTIFACTS = os.path.join(BUILD, "test-artifacts", "keep-time")
RATE = 44100
SONG_SECONDS = 40
# Far enough apart that a Hann window of 50 ms tells each from the others 80 dB down.
TONES = [300, 700, 1100, 1500, 1900, 2300]
FADES = 3
# Each song hands over 20 s before its end: three fades and the last one's tail.
RECORD_SECONDS = 20 * FADES + 14
# When the incoming song starts, the schedule takes the outgoing one down FALL_DB in 0.6 s,
# then 6 dB a second: its time from FALL_DB to DROP_DB down, whatever the volume it fell from.
FALL_DB = 1.2
DROP_DB = 50.0
SCHEDULE_SECONDS = (DROP_DB - FALL_DB) / 6.0
SCHEDULE_SLOPE = -6.0
DROPOUT_DB = 30.0
# The incoming song sounds when the outgoing one starts to fall (FALL_SECONDS before it is FALL_DB
# down), give or take the players' start; later, the music would dip between the two. Sooner is
# harmless: the outgoing song's volume reaches the speakers after the sound server's buffer.
FALL_SECONDS = 0.6
LATE_SECONDS = 0.5
# The fade is looked for from this long before the incoming song is first heard clearly.
LEAD_SECONDS = 3.0
# The fades are timed in windows this long; a song is down once it stays down this long.
STEADY_WINDOW = 0.2
HOLD_SECONDS = 0.1
# A tone stands out this far above its neighbourhood while it sounds, down to the fade's end.
NEIGHBOUR_HZ = 150
PROMINENT_DB = 20.0
# A song sounds where its tone is within LOUD_DB of its level at rest and stands out at least
# PLAYED_ABOVE_DB: a voice over it lowers how far it stands out, never its level.
LOUD_DB = 20.0
# A song at the quietest slider position is far above this; a tone of a song not playing, never.
MUSIC_DB = -80.0
PLAYED_ABOVE_DB = 6.0
MIN_RUN_SECONDS = 1.0
GAP_SECONDS = 0.3
RETURN_SECONDS = 15.0


def make_library(folder):
    os.makedirs(os.path.join(folder, "Tones"))
    songs = []
    for n, frequency in enumerate(TONES):
        path = os.path.join(folder, "Tones", "Band %d - Tone %d Hz.mp3" % (n, frequency))
        tone_mp3(path, frequency, SONG_SECONDS, channels=1)
        songs.append(path)
    return songs


def ask(path, *words):
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as sock:
        sock.settimeout(10)
        sock.connect(path)
        sock.sendall((json.dumps({"command": list(words)}) + "\n").encode())
        return json.loads(sock.makefile("r").readline()).get("data")


def read_recording(path):
    samples = np.fromfile(path, dtype="<i2").astype(np.float64) / 32768.0
    frames = samples[: len(samples) // 2 * 2].reshape(-1, 2)
    return frames.mean(axis=1)


def window_levels(mono, window):
    """The RMS level in dBFS of each run of `window` samples."""
    count = len(mono) // window
    power = (mono[: count * window].reshape(count, window) ** 2).mean(axis=1)
    return 10 * np.log10(np.maximum(power, 1e-20))


def tone_levels(mono, frequencies, window, hop):
    """For each frequency, the level in dBFS of a sine of it in Hann windows of `window` samples
    every `hop` samples: one row per frequency."""
    hann = np.hanning(window)
    starts = np.arange(0, len(mono) - window, hop)
    frames = np.stack([mono[s:s + window] for s in starts]) * hann
    t = np.arange(window) / RATE
    basis = np.exp(-2j * np.pi * np.outer(frequencies, t))
    amplitude = np.abs(frames @ basis.T).T * 2 / hann.sum()
    # The RMS of a sine of that amplitude.
    return 20 * np.log10(np.maximum(amplitude / np.sqrt(2), 1e-12))


def prominence(mono, window, hop):
    """For each tone: its level (dBFS) and how far it stands above the levels 150 Hz either side
    of it, which a voice or a scratch raises as much as the tone's own, a tone does not."""
    rows = tone_levels(mono, [f + d for f in TONES for d in (-NEIGHBOUR_HZ, 0, NEIGHBOUR_HZ)],
                       window, hop).reshape(len(TONES), 3, -1)
    return rows[:, 1], rows[:, 1] - np.maximum(rows[:, 0], rows[:, 2])


def heard_runs(heard, step, gap):
    """(start, end) in seconds of each run of at least MIN_RUN_SECONDS where `heard` holds; runs
    closer than `gap` seconds are one."""
    heard = np.concatenate([[False], heard, [False]])
    edges = np.flatnonzero(np.diff(heard.astype(int)))
    runs = []
    for a, b in zip(edges[0::2] * step, edges[1::2] * step):
        if runs and a - runs[-1][1] < gap:
            runs[-1] = (runs[-1][0], b)
        else:
            runs.append((a, b))
    return [r for r in runs if r[1] - r[0] >= MIN_RUN_SECONDS]


def played(level, above):
    """Where a tone is played as a song: standing out, and within LOUD_DB of its level at rest
    (a voice or a scratch may stand out at a tone's pitch for a moment, far quieter)."""
    standing = (above > PROMINENT_DB) & (level > MUSIC_DB)
    if not standing.any():
        return standing
    rest = np.percentile(level[standing], 90)
    return (above > PLAYED_ABOVE_DB) & (level > max(rest - LOUD_DB, MUSIC_DB))


def song_runs(levels, above, step):
    """(start, end, tone index) of every time a song is played, in order."""
    return sorted((a, b, index) for index, row in enumerate(zip(levels, above))
                  for a, b in heard_runs(played(*row), step, GAP_SECONDS))


def steady_levels(mono):
    """Each tone's level in windows of STEADY_WINDOW seconds every 10 ms, centred as the 50 ms
    windows are: a bin this narrow holds a steady tone whole and only a sliver of a voice
    sweeping past it, so a voice over a fading song neither lifts its level nor, beating with
    it, cancels it for a moment."""
    pad = int((STEADY_WINDOW - 0.05) / 2 * RATE)
    return tone_levels(np.concatenate([np.zeros(pad), mono]), TONES, int(STEADY_WINDOW * RATE),
                       RATE // 100)


def median_slope(times, values):
    """The median of the slopes between every two points (Theil-Sen): a voice lifting a stretch
    of a fade does not bend it."""
    i, j = np.triu_indices(len(times), 1)
    return float(np.median((values[j] - values[i]) / (times[j] - times[i]))) if len(i) else 0.0


def fades(levels, above, steady, step):
    """Each cross-fade, timed on the outgoing song alone (a voice over the music may hide the
    incoming song's first moment, never lower a tone): from the moment it falls FALL_DB below its
    level while it played alone, for good, until it stays DROP_DB down, its fall in dB/s over that time,
    and how much later than the schedule (FALL_SECONDS before that first fall) the incoming song
    was first heard. `levels` and `above` find the songs, `steady` times the fades."""
    found = []
    runs = song_runs(levels, above, step)
    hold = int(HOLD_SECONDS / step)
    for (begin, _, outgoing), (start, _, incoming) in zip(runs, runs[1:]):
        row = steady[outgoing][:len(levels[outgoing])]
        alone = row[int((begin + 1) / step):int((start - LEAD_SECONDS) / step)]
        if len(alone) == 0:
            continue
        rest = np.median(alone)
        search = int((start - LEAD_SECONDS) / step)
        down = row[search:] < rest - DROP_DB
        below = np.flatnonzero(np.convolve(down, np.ones(hold), "valid") == hold)
        if len(below) == 0:
            continue
        end = search + below[0]
        # The fall that ends there: the DJ's voice ducks the music for a moment before it.
        up = np.flatnonzero(row[search:end] >= rest - FALL_DB)
        if len(up) == 0:
            continue
        fall = search + up[-1] + 1
        slope = median_slope(np.arange(fall, end, 10) * step, row[fall:end:10])
        heard = np.flatnonzero(levels[incoming][search:] > np.max(levels[incoming]) - LOUD_DB)
        found.append({"from": TONES[outgoing], "to": TONES[incoming], "start": fall * step,
                      "seconds": (end - fall) * step, "slope": slope,
                      "late": (search + heard[0] - fall) * step + FALL_SECONDS
                      if len(heard) else float("inf")})
    return found


def dropouts(levels, step):
    """(start, length) of each run of 10 ms windows far below the music's median level."""
    floor = np.median(levels) - DROPOUT_DB
    quiet = np.concatenate([[False], levels < floor, [False]])
    edges = np.flatnonzero(np.diff(quiet.astype(int)))
    return [(a * step, (b - a) * step) for a, b in zip(edges[0::2], edges[1::2])]


def main():
    os.makedirs(ARTIFACTS, exist_ok=True)
    require("pulseaudio", "parec", "pactl", "ffmpeg")
    work = tempfile.mkdtemp(prefix="djgrooza-time-")
    songs = make_library(os.path.join(work, "music"))
    store = os.path.join(work, "settings.sqlite3")
    register_library(BUILD, store, os.path.join(work, "music"))
    # The scratch clip before each fade is pitched: at a tone's pitch it would pass for a song.
    # The program's first-run settings, but for that, since it seeds only an empty section.
    settings = {"SetExplicit": "1", "SetExtended": "0", "SetFade": "1", "SetSongInfo": "1",
                "SetTop": "1", "SetTransitions": "0"}
    db = sqlite3.connect(store)
    with db:
        db.executemany("INSERT OR REPLACE INTO entries (app, section, key, value) "
                       "VALUES ('DJGrooza', 'Settings', ?, ?)", settings.items())
    db.close()
    name = "loaded" if LOAD else "quiet"

    pulse_env, pulse = null_sink_server(os.path.join(work, "pulse"), RATE)
    busy = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in range(2 if LOAD else 0)]
    program = recorder = None
    try:
        sock_path = os.path.join(work, "djgrooza.sock")
        env = dict(pulse_env, DJGROOZA_SETTINGS=store, DJGROOZA_AO="pulse", HOME=work)
        log_path = os.path.join(ARTIFACTS, name + "-program.log")
        program = subprocess.Popen([os.path.join(BUILD, "djgrooza"), "--ipc-server=" + sock_path,
                                    "--stage", songs[0]],
                                   env=env, stdout=open(log_path, "w"), stderr=subprocess.STDOUT)
        wait_for("the control socket", lambda: os.path.exists(sock_path), 120)
        wait_for("the first song", lambda: ask(sock_path, "get", "playState") == "playing", 120)
        recording = os.path.join(ARTIFACTS, name + ".raw")
        recorder = record(pulse_env, recording, RATE)
        time.sleep(RECORD_SECONDS)
        clock = ask(sock_path, "get", "clock")
        recorder.terminate()
        recorder.wait(timeout=10)
        if program.poll() is not None:
            fail("the program ended during the recording")
    finally:
        for process in busy + [recorder, program, pulse]:
            if process and process.poll() is None:
                process.send_signal(signal.SIGTERM if process is program else signal.SIGKILL)
                try:
                    process.wait(timeout=20)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    mono = read_recording(recording)
    step = 0.01
    broad = window_levels(mono, RATE // 100)
    tones, above = prominence(mono, RATE // 20, RATE // 100)
    np.savetxt(os.path.join(ARTIFACTS, name + "-levels.txt"),
               np.column_stack([np.arange(tones.shape[1]) * step, tones.T, above.T]), fmt="%.2f",
               header="seconds " + " ".join("%d_Hz" % f for f in TONES) + " " +
               " ".join("%d_Hz_above" % f for f in TONES))
    print("%s: recorded %.1f s, median level %.1f dBFS; show clock %s"
          % (name, len(broad) * step, np.median(broad), clock), flush=True)

    problems = []
    crossfades = fades(tones, above, steady_levels(mono), step)
    for fade in crossfades:
        print("  %(from)d Hz -> %(to)d Hz at %(start).2f s: %(seconds).2f s from 1.2 to 50 dB "
              "down, %(slope).2f dB/s, the incoming song heard %(late)+.2f s off the schedule"
              % fade, flush=True)
        if abs(fade["seconds"] - SCHEDULE_SECONDS) > 0.05 * SCHEDULE_SECONDS:
            problems.append("the fade at %.1f s took %.2f s, the schedule %.2f s"
                            % (fade["start"], fade["seconds"], SCHEDULE_SECONDS))
        if abs(fade["slope"] - SCHEDULE_SLOPE) > 0.1 * abs(SCHEDULE_SLOPE):
            problems.append("the fade at %.1f s fell %.2f dB/s, the schedule %.1f dB/s"
                            % (fade["start"], fade["slope"], SCHEDULE_SLOPE))
        if fade["late"] > LATE_SECONDS:
            problems.append("at the fade at %.1f s the incoming song was heard %+.2f s off the "
                            "schedule" % (fade["start"], fade["late"]))
    if len(crossfades) < FADES:
        problems.append("%d cross-fades were recorded, not %d" % (len(crossfades), FADES))
    # The first half second holds the recorder's own start, the last its end.
    gaps = [g for g in dropouts(broad, step) if 0.5 <= g[0] < len(broad) * step - 0.5]
    if gaps:
        problems.append("the music dropped out (start s, length s): %s" % gaps)
    # A song chosen again comes back after another has played; one back sooner broke off.
    for frequency, level, standing in zip(TONES, tones, above):
        runs = heard_runs(played(level, standing), step, GAP_SECONDS)
        broken = [(a[1], b[0]) for a, b in zip(runs, runs[1:]) if b[0] - a[1] < RETURN_SECONDS]
        if broken:
            problems.append("the %d Hz song broke off and came back (s): %s" % (frequency, broken))
    if problems:
        fail("; ".join(problems))
    shutil.rmtree(work, ignore_errors=True)
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
