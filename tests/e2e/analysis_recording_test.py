#!/usr/bin/env python3
"""What the party hears while the program analyses new songs in the background: the real program
plays into a PulseAudio null sink of its own, and the sink's monitor is recorded while the
analysis workers are busy with a genre of long songs nobody has analysed yet. The music must
never drop out. To show that a dropout would be heard, the program is then stopped for a moment
(SIGSTOP) and that gap must be found, once, where it was made. Run on a virtual screen:

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 analysis_recording_test.py BUILD

The recording and its level trace stay in BUILD/test-artifacts/e2e/."""

import array
import math
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from e2e_steps import (fail, null_sink_server, record, register_library, require, tone_mp3,
                       wait_for)

BUILD = os.path.abspath(sys.argv[1])
ARTIFACTS = os.path.join(BUILD, "test-artifacts", "e2e")
RATE = 44100
WINDOW = RATE // 100  # 10 ms of frames
RECORD_SECONDS = 40
FREEZE_SECONDS = 1.5
# A 10 ms window this far below the recording's median level is a dropout: the fades of the
# show never reach it while two players overlap, silence inserted by the sound server does.
DROPOUT_DB = 30


def make_library(folder):
    """Short songs that play and cross-fade, and a genre of long ones to keep the analysis busy."""
    playing = []
    for n in range(4):
        os.makedirs(os.path.join(folder, "Disco"), exist_ok=True)
        path = os.path.join(folder, "Disco", "Band D%d - Disco Song %d.mp3" % (n, n))
        tone_mp3(path, 330 + 55 * n, 25, channels=1)
        playing.append(path)
    # Copies of one long song: to the analysis each is a song of its own.
    os.makedirs(os.path.join(folder, "Long"))
    long_song = os.path.join(folder, "Long", "Band L0 - Long Song 0.mp3")
    tone_mp3(long_song, 220, 600, channels=1)
    for n in range(1, 24):
        shutil.copy(long_song, os.path.join(folder, "Long", "Band L%d - Long Song %d.mp3" % (n, n)))
    return playing


def analysed(log_path):
    """How many long songs the program has analysed, from the line it logs for each."""
    with open(log_path, encoding="utf-8", errors="replace") as log:
        return sum(1 for line in log if "Long Song" in line and "LUFS" in line)


def window_levels(path):
    """The RMS level in dB full scale of each 10 ms window of a 16-bit stereo recording."""
    samples = array.array("h")
    with open(path, "rb") as raw:
        samples.frombytes(raw.read())
    levels = []
    step = WINDOW * 2
    for start in range(0, len(samples) - step + 1, step):
        chunk = samples[start:start + step]
        power = sum(s * s for s in chunk) / len(chunk)
        levels.append(10 * math.log10(power / 32768.0 ** 2) if power > 0 else -150.0)
    return levels


def dropouts(levels):
    """(start, length) in seconds of each run of windows far below the median level."""
    floor = statistics.median(levels) - DROPOUT_DB
    runs, start = [], None
    for i, level in enumerate(levels + [floor + 1]):
        if level < floor and start is None:
            start = i
        elif level >= floor and start is not None:
            runs.append((start / 100.0, (i - start) / 100.0))
            start = None
    return runs


def main():
    os.makedirs(ARTIFACTS, exist_ok=True)
    require("pulseaudio", "parec", "pactl", "ffmpeg")
    work = tempfile.mkdtemp(prefix="djgrooza-listen-")
    songs = make_library(os.path.join(work, "music"))
    store = os.path.join(work, "settings.sqlite3")
    register_library(BUILD, store, os.path.join(work, "music"))

    pulse_env, pulse = null_sink_server(os.path.join(work, "pulse"), RATE)
    program = recorder = None
    try:
        sock_path = os.path.join(work, "djgrooza.sock")
        env = dict(pulse_env, DJGROOZA_SETTINGS=store, DJGROOZA_AO="pulse", HOME=work,
                   QT_LOGGING_RULES="djgrooza.analysis.debug=true", QT_FORCE_STDERR_LOGGING="1")
        log_path = os.path.join(ARTIFACTS, "listen-program.log")
        log = open(log_path, "w")
        program = subprocess.Popen([os.path.join(BUILD, "djgrooza"), "--ipc-server=" + sock_path,
                                    "--stage", songs[0]],
                                   env=env, stdout=log, stderr=subprocess.STDOUT)
        # The analysis starts a little after the stage is up; the first long song done means the
        # workers are busy and most of the long songs are still ahead of them.
        wait_for("the background analysis to start", lambda: analysed(log_path) > 0, 180)
        before = analysed(log_path)

        recording = os.path.join(ARTIFACTS, "listen.raw")
        recorder = record(pulse_env, recording, RATE)
        time.sleep(RECORD_SECONDS)
        during = analysed(log_path) - before
        program.send_signal(signal.SIGSTOP)
        time.sleep(FREEZE_SECONDS)
        program.send_signal(signal.SIGCONT)
        time.sleep(3)
        recorder.terminate()
        recorder.wait(timeout=10)
        if program.poll() is not None:
            fail("the program ended during the recording")

        levels = window_levels(recording)
        with open(os.path.join(ARTIFACTS, "listen-levels.txt"), "w") as trace:
            trace.write("\n".join("%.2f %.1f" % (i / 100.0, level) for i, level in enumerate(levels)))
        print("recorded %.1f s, median level %.1f dBFS; %d songs analysed while recording"
              % (len(levels) / 100.0, statistics.median(levels), during), flush=True)
        if during < 1:
            fail("no song was analysed while recording: the recording proves nothing")
        # The first half second holds the recorder's own start.
        gaps = [gap for gap in dropouts(levels) if gap[0] >= 0.5]
        print("dropouts (start s, length s): %s" % gaps, flush=True)
        while_analysing = [gap for gap in gaps if gap[0] < RECORD_SECONDS - 1]
        if while_analysing:
            fail("the music dropped out while the songs were analysed: %s" % while_analysing)
        frozen = [gap for gap in gaps if gap[0] >= RECORD_SECONDS - 1]
        if len(frozen) != 1 or frozen[0][1] < FREEZE_SECONDS / 2:
            fail("the recording did not show the program's freeze as one gap: %s" % frozen)
    finally:
        for process in [recorder, program, pulse]:
            if process and process.poll() is None:
                if process is program:
                    process.send_signal(signal.SIGCONT)
                process.kill()
                process.wait()
    shutil.rmtree(work, ignore_errors=True)
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
