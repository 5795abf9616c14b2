#!/usr/bin/env python3
"""Songs mix on the beat: the real program plays a queue of generated songs of 118 to 132 BPM,
analysed by djgrooza-analyze, into a PulseAudio null sink whose monitor is recorded. Every song's
beats are clicks of a pitch of its own over a quiet pad tone of its own. Of the eight
transitions, six are beat-matched; the sixth song has no tempo, so the two transitions into and
out of it show the usual schedule. In the recording:
  - during each beat-matched overlap, the beats of both songs are found (band-pass onsets): the
    median distance from an incoming beat to the nearest outgoing one is at most 10 ms, the 95th
    percentile at most 25 ms, and the incoming song's tempo, once the phase is corrected, equals
    the outgoing one's within 0.2 %; the control socket announced the transition as
    beat-matched, with its phase error;
  - a transition into or out of the song without a tempo is announced as not beat-matched, and
    its outgoing song falls at the usual schedule's 6 dB/s;
  - no 10 ms of the music falls far below its level.
With --load, the run keeps to two cores, which two busy processes keep loaded. Short songs with
fades of four bars keep the run near three minutes. Run with Debian's Python (for numpy):

    xvfb-run -a /usr/bin/python3 beat_mix_recording_test.py BUILD [--load]

The recording and the program's log stay in BUILD/test-artifacts/beat-mix[-loaded]/."""

import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import wave

import numpy as np

from e2e_steps import (ControlSocket, fail, null_sink_server, record, register_library, require,
                       wait_for)

BUILD = os.path.abspath(sys.argv[1])
LOAD = "--load" in sys.argv[2:]
ARTIFACTS = os.path.join(BUILD, "test-artifacts", "beat-mix-loaded" if LOAD else "beat-mix")
RATE = 44100
SONG_SECONDS = 34
# (tempo, lead of silence, click pitch, pad pitch) of each song, in the order they play. The
# first five sound at the first one's tempo (faster and slower than their own); the sixth has
# no tempo, so the seventh plays at its own, and the last two at the seventh's.
SONGS = [(124.0, 0.20, 900, 120), (119.0, 0.35, 1500, 160), (123.0, 0.10, 2200, 200),
         (127.0, 0.60, 3000, 240), (121.0, 0.45, 3900, 280), (132.0, 0.50, 4900, 320),
         (118.0, 0.25, 6000, 360), (122.0, 0.80, 7200, 400), (120.0, 0.15, 8500, 440)]
WITHOUT_TEMPO = 5
BARS = 4
# Each song hands over 20 s before its end.
RECORD_SECONDS = 20 + (SONG_SECONDS - 20) * (len(SONGS) - 1) + 6
BAND_HZ = 250
MEDIAN_MS = 10.0
P95_MS = 25.0
TEMPO_RATIO = 0.002
CORRECTED_SECONDS = 2.5
SCHEDULE_SLOPE = -6.0
DROPOUT_DB = 30.0


def click_song(path, bpm, lead, pitch, pad):
    """A song of clicks on every beat after `lead` seconds of silence, over a quiet pad."""
    n = int(SONG_SECONDS * RATE)
    t = np.arange(n) / RATE
    mono = 0.03 * np.sin(2 * np.pi * pad * t)
    length = int(0.06 * RATE)
    s = np.arange(length) / RATE
    # A 3 ms rise keeps the click's sound near its pitch, so the bands hold one song each.
    click = np.sin(2 * np.pi * pitch * s) * np.exp(-s / 0.012) * np.minimum(1, s / 0.003)
    beat = 60.0 / bpm
    k = 0
    while lead + k * beat < SONG_SECONDS - 0.1:
        at = int(round((lead + k * beat) * RATE))
        mono[at:at + length] += 0.5 * click[:n - at]
        k += 1
    mono[:int(lead * RATE)] = 0
    wav = path[:-4] + ".wav"
    with wave.open(wav, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes((np.clip(mono, -1, 1) * 32767).astype("<i2").tobytes())
    subprocess.run(["ffmpeg", "-loglevel", "error", "-i", wav, "-b:a", "192k", path], check=True)
    os.remove(wav)


def band(mono, pitch):
    """The envelope of the sound within BAND_HZ of `pitch`."""
    # A power of two: a recording's own length can take the FFT minutes.
    size = 1 << int(np.ceil(np.log2(len(mono))))
    spectrum = np.fft.rfft(mono, size)
    freqs = np.fft.rfftfreq(size, 1 / RATE)
    spectrum[np.abs(freqs - pitch) > BAND_HZ] = 0
    # Twice the positive half is the analytic signal: its size is the envelope.
    full = np.zeros(size, dtype=complex)
    full[:len(spectrum)] = 2 * spectrum
    full[0] /= 2
    envelope = np.abs(np.fft.ifft(full))[:len(mono)]
    window = int(0.001 * RATE)
    return np.convolve(envelope, np.ones(window) / window, "same")


def onsets(envelope):
    """The times of the clicks: each peak within 20 dB of the band's loud clicks (the clicks of
    the other songs leak into the band 30 dB down), timed where its envelope first reaches half
    the peak."""
    hop = int(0.002 * RATE)
    coarse = envelope[: len(envelope) // hop * hop].reshape(-1, hop).max(axis=1)
    loud = np.percentile(coarse, 99.5)
    times = []
    reach = int(0.15 / 0.002)
    for i in range(reach, len(coarse) - reach):
        if coarse[i] < loud * 10 ** (-20 / 20) or coarse[i] < coarse[i - reach:i + reach].max():
            continue
        peak = i * hop + int(np.argmax(envelope[i * hop:(i + 1) * hop]))
        start = max(0, peak - int(0.02 * RATE))
        rise = start + int(np.argmax(envelope[start:peak + 1] >= envelope[peak] / 2))
        if not times or rise / RATE - times[-1] > 0.2:
            times.append(rise / RATE)
    return np.array(times)


def regular(times, shortest=8):
    """The clicks of a band that come in runs of at least `shortest` at the band's beat: the DJ's
    voice and scratches pass through every band now and then, never on a song's beat. They may
    hide a click (the onsets keep the louder of two close ones), so a run goes on over up to two
    beats with no click, and leaves out what sounds between the beats."""
    if len(times) < shortest:
        return times
    beat = np.median(np.diff(times))
    kept, run = [], [times[0]]
    for t in times[1:]:
        beats = (t - run[-1]) / beat
        if round(beats) in (1, 2, 3) and abs(beats - round(beats)) < 0.15:
            run.append(t)
            continue
        if beats < 2.85:
            continue
        if len(run) >= shortest:
            kept.extend(run)
        run = [t]
    if len(run) >= shortest:
        kept.extend(run)
    return np.array(kept)


def tone_level(mono, pitch, window):
    """The level in dB of the sine at `pitch` in windows of `window` samples, every 10 ms."""
    hop = RATE // 100
    hann = np.hanning(window)
    basis = np.exp(-2j * np.pi * pitch * np.arange(window) / RATE) * hann
    levels = [np.abs(mono[s:s + window] @ basis) * 2 / hann.sum()
              for s in range(0, len(mono) - window, hop)]
    return 20 * np.log10(np.maximum(levels, 1e-9))


def overlap(outgoing, incoming):
    """The incoming clicks heard while the outgoing clicks go on, and their distance in ms to the
    nearest outgoing one; empty when the two never sound together. An incoming click whose
    outgoing one was hidden (more than half a beat to the nearest) is left out."""
    if len(outgoing) < 4 or len(incoming) < 4:
        return np.array([]), np.array([])
    together = incoming[(incoming > outgoing[0]) & (incoming < outgoing[-1])]
    if len(together) < 4:
        return together, np.array([])
    nearest = outgoing[np.abs(outgoing[None, :] - together[:, None]).argmin(axis=1)]
    paired = np.abs(together - nearest) < np.median(np.diff(outgoing)) / 2
    return together[paired], (together - nearest)[paired] * 1000


def period(times):
    """The beat period of a run of clicks: a line through them against their beat numbers."""
    numbers = np.round((times - times[0]) / np.median(np.diff(times)))
    return np.polyfit(numbers, times, 1)[0]


def fall_slope(mono, pad, start):
    """How fast the outgoing pad falls once it has fallen 3 dB, down to 24 dB, in dB/s: deeper
    down, the DJ's voice or a scratch in the pad's band bends the line."""
    level = tone_level(mono, pad, RATE // 5)
    i = int(start / 0.01)
    rest = np.median(level[max(0, i - 300):i - 100])
    # A stretched pad dips for a moment now and then, which is not the fall: the level is taken
    # as its median over 0.31 s, and the fall from its last moment at the pad's level.
    after = np.median(np.lib.stride_tricks.sliding_window_view(level[i - 115:], 31), axis=1)
    last = np.argmax(after < rest - 24)
    above = np.flatnonzero(after[:last] >= rest - 3)
    first = above[-1] + 1 if len(above) else 0
    if last <= first + 10:
        return float("nan")
    seconds = np.arange(first, last) * 0.01
    return np.polyfit(seconds, after[first:last], 1)[0]


def main():
    os.makedirs(ARTIFACTS, exist_ok=True)
    require("pulseaudio", "parec", "pactl", "ffmpeg")
    work = tempfile.mkdtemp(prefix="djgrooza-beat-")
    music = os.path.join(work, "music", "Clicks")
    os.makedirs(music)
    paths = []
    for n, (bpm, lead, pitch, pad) in enumerate(SONGS):
        paths.append(os.path.join(music, "Band %d - Clicks %d.mp3" % (n, int(bpm))))
        click_song(paths[-1], bpm, lead, pitch, pad)
    store = os.path.join(work, "settings.sqlite3")
    register_library(BUILD, store, os.path.dirname(music))
    subprocess.run([os.path.join(BUILD, "djgrooza-analyze"), "--store", store, music], check=True,
                   stdout=open(os.path.join(ARTIFACTS, "analysis.txt"), "w"))
    settings = {"SetExplicit": "1", "SetExtended": "0", "SetFade": "1", "SetSongInfo": "1",
                "SetTop": "1", "SetTransitions": "0", "BeatMix": "1", "BeatMixBars": str(BARS)}
    db = sqlite3.connect(store)
    with db:
        db.executemany("INSERT OR REPLACE INTO entries (app, section, key, value) "
                       "VALUES ('DJGrooza', 'Settings', ?, ?)", settings.items())
        db.execute("DELETE FROM entries WHERE section = ? AND key IN ('BPM', 'FirstBeat')",
                   ("SongInfo\\" + paths[WITHOUT_TEMPO],))
        grids = db.execute("SELECT section, key, value FROM entries WHERE key IN "
                           "('BPM', 'FirstBeat', 'OutroStart')").fetchall()
    db.close()
    print("grids: %s" % sorted((os.path.basename(s), k, v) for s, k, v in grids), flush=True)

    busy = []
    if LOAD:
        # A party laptop's two cores, shared by the program, the sound server and two busy loops.
        cores = sorted(os.sched_getaffinity(0))[:2]
        os.sched_setaffinity(0, cores)
        busy = [subprocess.Popen(["sh", "-c", "while :; do :; done"]) for _ in cores]
    pulse_env, pulse = null_sink_server(os.path.join(work, "pulse"), RATE)
    program = recorder = None
    announced = []
    try:
        sock_path = os.path.join(work, "djgrooza.sock")
        env = dict(pulse_env, DJGROOZA_SETTINGS=store, DJGROOZA_AO="pulse", HOME=work)
        log_path = os.path.join(ARTIFACTS, "program.log")
        program = subprocess.Popen([os.path.join(BUILD, "djgrooza"), "--ipc-server=" + sock_path,
                                    paths[0]],
                                   env=env, stdout=open(log_path, "w"), stderr=subprocess.STDOUT)
        wait_for("the control socket", lambda: os.path.exists(sock_path), 120)
        dj = ControlSocket(sock_path)
        wait_for("the first song", lambda: dj.command("get", "playState") == "playing", 120)
        recording = os.path.join(ARTIFACTS, "beat-mix.raw")
        recorder = record(pulse_env, recording, RATE)
        dj.command("observe", "crossfade-started")
        waiting = len(dj.command("get", "queue"))
        for path in paths[1:]:
            dj.command("request", path)
        for _ in range(waiting):
            dj.command("queue-remove", "0")
        for _ in paths[1:]:
            announced.append(dj.next_event("crossfade-started", SONG_SECONDS + 10))
        time.sleep(max(0.0, RECORD_SECONDS - (SONG_SECONDS - 20) * (len(SONGS) - 1) - 14))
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

    samples = np.fromfile(recording, dtype="<i2").astype(np.float64) / 32768.0
    mono = samples[: len(samples) // 2 * 2].reshape(-1, 2).mean(axis=1)
    clicks = [regular(onsets(band(mono, pitch))) for _, _, pitch, _ in SONGS]
    problems = []
    for n, event in enumerate(announced):
        out, into = n, n + 1
        matched = WITHOUT_TEMPO not in (out, into)
        if event["to"] != paths[into] or event["beatMatched"] != matched:
            problems.append("transition %d was announced as %r" % (n + 1, event))
            continue
        together, offsets = overlap(clicks[out], clicks[into])
        print("transition %d announced: %r" % (n + 1, event), flush=True)
        if not matched:
            slope = fall_slope(mono, SONGS[out][3], together[0] if len(together) else 0)
            print("transition %d (usual schedule): the outgoing song falls %.2f dB/s"
                  % (n + 1, slope), flush=True)
            if not abs(slope - SCHEDULE_SLOPE) <= 0.1 * abs(SCHEDULE_SLOPE):
                problems.append("transition %d fell %.2f dB/s, not the schedule's %.1f"
                                % (n + 1, slope, SCHEDULE_SLOPE))
            continue
        if len(offsets) < 8:
            problems.append("transition %d: only %d beats heard together" % (n + 1, len(offsets)))
            continue
        median = np.median(np.abs(offsets))
        p95 = np.percentile(np.abs(offsets), 95)
        # The tempo once the one phase correction is over: it is a short change of the rate,
        # heard through the players' buffers up to two and a half seconds after the downbeat.
        settled = together[together > together[0] + CORRECTED_SECONDS]
        if len(settled) < 4:
            problems.append("transition %d: only %d beats heard together once corrected"
                            % (n + 1, len(settled)))
            continue
        outgoing = clicks[out][(clicks[out] > settled[0] - 0.3) & (clicks[out] < settled[-1] + 0.3)]
        ratio = period(settled) / period(outgoing) - 1
        print("transition %d (beat-matched, announced %+.1f ms): %d beats together, median "
              "|offset| %.1f ms, 95th percentile %.1f ms, tempo off by %+.3f %%"
              % (n + 1, event.get("phaseErrorMs", float("nan")), len(offsets), median, p95,
                 ratio * 100), flush=True)
        if "phaseErrorMs" not in event:
            problems.append("transition %d was announced without its phase error" % (n + 1))
        if median > MEDIAN_MS or p95 > P95_MS:
            problems.append("transition %d: median %.1f ms, 95th percentile %.1f ms"
                            % (n + 1, median, p95))
        if abs(ratio) > TEMPO_RATIO:
            problems.append("transition %d: the tempos differ by %.3f %%" % (n + 1, ratio * 100))
    step = RATE // 100
    count = len(mono) // step
    levels = 10 * np.log10(np.maximum((mono[:count * step].reshape(count, step) ** 2)
                                      .mean(axis=1), 1e-20))
    floor = np.median(levels) - DROPOUT_DB
    quiet = np.flatnonzero(levels[50:-50] < floor)
    if len(quiet):
        problems.append("the music dropped out at %s s" % ((quiet[:10] + 50) * 0.01))
    if problems:
        fail("; ".join(problems))
    shutil.rmtree(work, ignore_errors=True)
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
