#!/usr/bin/env python3
"""The stage on a second screen: the real program on a virtual display of two screens side by
side (1280 x 1024, then 1920 x 1080: Xorg's dummy driver with two outputs, since Xvfb lays its
screens over each other), with the stage asked on screen 2. The stage window covers the second
screen exactly, the marquee lies on it, and the controller stays on the first. When the second
screen is unplugged (its output switched off), the stage covers the first one, with a line
saying why. A screenshot of each screen is kept in BUILD/test-artifacts/second-screen/.

    second_screen_test.py BUILD"""

import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

from e2e_steps import (ControlSocket, close_program, fail, kill_if_running, register_library,
                       require, tone_mp3, wait_for)

BUILD = os.path.abspath(sys.argv[1])
ARTIFACTS = os.path.join(BUILD, "test-artifacts", "second-screen")
MAIN = (0, 0, 1280, 1024)
SECOND = (1280, 0, 1920, 1080)
XORG_CONFIG = """
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 3200 1080
  EndSubSection
EndSection
"""


def free_display():
    for number in range(70, 100):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number) and \
                not os.path.exists("/tmp/.X%d-lock" % number):
            return number
    fail("no free display number")


def shown_windows(env):
    """(name, x, y, width, height) of every viewable top-level window of the program."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], env=env, capture_output=True,
                          text=True, check=True).stdout
    found = []
    for window_id in re.findall(r"^\s+(0x[0-9a-f]+) ", tree, re.M):
        info = subprocess.run(["xwininfo", "-id", window_id], env=env, capture_output=True,
                              text=True).stdout
        if "IsViewable" not in info:
            continue
        name = re.search(r'xwininfo: Window id: \S+ "(.*)"', info)
        values = {key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
                  for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width",
                              "Height")}
        found.append((name.group(1) if name else "", values["Absolute upper-left X"],
                      values["Absolute upper-left Y"], values["Width"], values["Height"]))
    return found


def inside(window, area):
    _, x, y, w, h = window
    ax, ay, aw, ah = area
    return x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah


def covers(window, area):
    """The window covers `area` and reaches onto no other screen (it may stick out above the
    desktop, where there is none)."""
    _, x, y, w, h = window
    ax, ay, aw, ah = area
    return x == ax and w == aw and y <= ay and y + h == ay + ah


def main():
    os.makedirs(ARTIFACTS, exist_ok=True)
    require("Xorg", "xrandr", "xwininfo", "import", "ffmpeg")
    work = tempfile.mkdtemp(prefix="djgrooza-screens-")
    display = free_display()
    config = os.path.join(work, "xorg.conf")
    with open(config, "w") as f:
        f.write(XORG_CONFIG)
    xorg = subprocess.Popen(["Xorg", ":%d" % display, "-noreset", "-nolisten", "tcp", "-config",
                             config, "-logfile", os.path.join(ARTIFACTS, "xorg.log")],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, DISPLAY=":%d" % display)
    env.pop("WAYLAND_DISPLAY", None)
    env.pop("QT_QPA_PLATFORM", None)
    program = None
    try:
        wait_for("the virtual display", lambda: subprocess.run(
            ["xwininfo", "-root"], env=env, capture_output=True).returncode == 0, 20)
        subprocess.run(["xrandr", "--addmode", "DUMMY1", "1920x1080"], env=env, check=True)
        subprocess.run(["xrandr", "--output", "DUMMY0", "--mode", "1280x1024", "--pos", "0x0",
                        "--primary", "--output", "DUMMY1", "--mode", "1920x1080", "--pos",
                        "1280x0"], env=env, check=True)
        os.makedirs(os.path.join(work, "music", "Tones"))
        song = os.path.join(work, "music", "Tones", "Band - Tone.mp3")
        tone_mp3(song, 440, 60)
        store = os.path.join(work, "settings.sqlite3")
        register_library(BUILD, store, os.path.join(work, "music"))
        db = sqlite3.connect(store)
        with db:
            db.execute("INSERT OR REPLACE INTO entries (app, section, key, value) "
                       "VALUES ('DJGrooza', 'Settings', 'StageScreen', '2')")
        db.close()
        sock_path = os.path.join(work, "djgrooza.sock")
        log_path = os.path.join(ARTIFACTS, "program.log")
        program = subprocess.Popen(
            [os.path.join(BUILD, "djgrooza"), "--ipc-server=" + sock_path, "--stage", song],
            env=dict(env, DJGROOZA_SETTINGS=store, DJGROOZA_AO="null", HOME=work),
            stdout=open(log_path, "w"), stderr=subprocess.STDOUT)
        wait_for("the control socket", lambda: os.path.exists(sock_path), 120)
        dj = ControlSocket(sock_path)
        wait_for("the song", lambda: dj.command("get", "playState") == "playing", 60)
        time.sleep(3)
        windows = shown_windows(env)
        for n, (x, y, w, h) in enumerate((MAIN, SECOND), 1):
            subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y),
                            os.path.join(ARTIFACTS, "screen-%d.png" % n)], env=env, check=True)
        print("windows:", windows, flush=True)
        problems = []
        big = [w for w in windows if w[3] >= 1000]
        stage = [w for w in big if covers(w, SECOND)]
        if not stage:
            problems.append("no window covers the second screen: %s" % windows)
        # The controller (its caption is the song's) docks at the first screen's right edge, past
        # which it reaches a little, as it does on one screen.
        controller = [w for w in windows if w not in stage and w[3] >= 700]
        if len(controller) != 1 or not inside((None, controller[0][1], controller[0][2], 1, 1),
                                              MAIN):
            problems.append("the controller is not on the first screen: %s" % controller)
        if any(w[1] < SECOND[0] < w[1] + w[3] for w in windows if w not in controller):
            problems.append("a window straddles the two screens: %s" % windows)
        marquee = [w for w in windows if w not in stage and w not in controller
                   and inside(w, SECOND)]
        if not marquee:
            problems.append("nothing but the stage lies on the second screen (the marquee): %s"
                            % windows)

        subprocess.run(["xrandr", "--output", "DUMMY1", "--off"], env=env, check=True)
        back = wait_for("the stage back on the first screen", lambda: [
            w for w in shown_windows(env) if covers(w, MAIN)], 20)
        print("after unplugging:", back, flush=True)
        close_program(dj, program)
        if "the stage is back on the main screen" not in open(log_path).read():
            problems.append("unplugging the screen was not reported")
        if problems:
            fail("; ".join(problems))
    finally:
        if program:
            kill_if_running(program)
        xorg.terminate()
        xorg.wait()
    shutil.rmtree(work, ignore_errors=True)
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
