#!/usr/bin/env python3
"""A guest's phone end to end: the real program runs with its guest page on a generated library,
and Debian's headless Chromium, at a phone's size, opens the page, searches, taps a song's
Request button, and the song must then stand in the program's queue. The guest's name is
markup: the page, the queue and the DJ's pager on the stage must show it as text (the pager is
read back from screenshots by OCR), and the program must not try to load the image it names.
Run on a virtual screen:

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 guest_browser_test.py BUILD

Screenshots of the page are kept in BUILD/test-artifacts/guest/."""

import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import numpy as np
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

from e2e_steps import fail, register_library, tone_mp3, wait_for

BUILD = os.path.abspath(sys.argv[1])
ARTIFACTS = os.path.join(BUILD, "test-artifacts", "guest")
MARKUP_NAME = "<img src=x onerror=alert(1)>"
# What of it the pager shows wherever the camera stands, read without spaces: the pager's
# left edge can fall outside a narrow screen.
MARKUP_SEEN = "src=x"
PAGER_SCENE = 7
# The colour of the pager's lit screen.
PAGER_SCREEN = (0xa9, 0xf0, 0x6a)


def make_library(folder):
    for genre, artists in [("Disco", ["Velvet Engine", "Mirror Ball"]), ("Rock", ["Stone Age"])]:
        os.makedirs(os.path.join(folder, genre))
        for artist in artists:
            for n in range(1, 4):
                tone_mp3(os.path.join(folder, genre, "%s - Night Song %d.mp3" % (artist, n)),
                         300 + 50 * n, 20, channels=1)


def show_value(sock_path, name):
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as sock:
        sock.connect(sock_path)
        sock.sendall(json.dumps({"command": ["get", name]}).encode() + b"\n")
        return json.loads(sock.makefile("r").readline())["data"]


def phone(work):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                     "--user-data-dir=" + os.path.join(work, "chromium")]:
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
    return driver


def pager_screenshots(sock_path, first):
    """Screenshots of the whole screen, as fast as they come, while the DJ reads his pager
    (at most 6 s of it), numbered from `first`."""
    shots, deadline = [], time.time() + 6
    while time.time() < deadline and show_value(sock_path, "scene") == PAGER_SCENE:
        shots.append(os.path.join(ARTIFACTS, "stage-%02d.png" % (first + len(shots))))
        subprocess.run(["import", "-window", "root", shots[-1]], check=True)
    return shots


def read_pager(sock_path):
    """What OCR reads on the pager each time the DJ looks at it, until it shows the markup as
    written or a minute has passed. The DJ also reads his own messages now and then, so one
    look may not be the guest's."""
    taken, seen, deadline = 0, [], time.time() + 60
    while time.time() < deadline:
        wait_for("the pager scene", lambda: show_value(sock_path, "scene") == PAGER_SCENE,
                 max(1, deadline - time.time()))
        shots = pager_screenshots(sock_path, taken)
        taken += len(shots)
        text = pager_text(shots)
        if MARKUP_SEEN in text.replace(" ", ""):
            return text
        seen.append(text)
    return "\n---\n".join(seen)


def pager_box(shot):
    """(x, y, width, height) of the pager's lit screen in a screenshot, or None: the one large
    block of its green, which the lasers' thin lines of a like colour never make."""
    width, height = map(int, subprocess.run(["identify", "-format", "%w %h", shot],
                                            capture_output=True, text=True, check=True).stdout.split())
    raw = subprocess.run(["convert", shot, "-depth", "8", "rgb:-"], capture_output=True,
                         check=True).stdout
    rgb = np.frombuffer(raw, np.uint8).reshape(height, width, 3).astype(int)
    lit = np.abs(rgb - PAGER_SCREEN).max(axis=2) < 24
    rows = np.flatnonzero(lit.sum(axis=1) > 30)
    cols = np.flatnonzero(lit.sum(axis=0) > 15)
    if len(rows) == 0 or len(cols) == 0:
        return None
    return cols[0], rows[0], cols[-1] - cols[0] + 1, rows[-1] - rows[0] + 1


def pager_text(shots):
    """The pager's screen in each screenshot read by OCR: the first text that holds the markup as
    written, or all that was read. Read alone, the pager's few small lines are not lost among
    the rest of the screen's text."""
    seen = []
    for shot in shots:
        box = pager_box(shot)
        if box is None:
            continue
        x, y, width, height = box
        # Enlarged to about 600 pixels wide and in grey, its small letters read better.
        crop = shot.replace(".png", "-pager.png")
        subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage",
                        "-colorspace", "Gray", "-resize", "%d%%" % (max(1, 600 // width) * 100),
                        crop], check=True)
        text = subprocess.run(["tesseract", crop, "-", "--psm", "6"], capture_output=True,
                              text=True).stdout
        if MARKUP_SEEN in text.replace(" ", ""):
            return text
        seen.append(text)
    return "\n---\n".join(seen)


def main():
    os.makedirs(ARTIFACTS, exist_ok=True)
    work = tempfile.mkdtemp(prefix="djgrooza-guest-")
    make_library(os.path.join(work, "music"))
    store = os.path.join(work, "settings.sqlite3")
    register_library(BUILD, store, os.path.join(work, "music"))
    sock_path = os.path.join(work, "djgrooza.sock")
    log_path = os.path.join(ARTIFACTS, "program.log")
    env = dict(os.environ, DJGROOZA_SETTINGS=store, DJGROOZA_AO="null", HOME=work)
    program = subprocess.Popen([os.path.join(BUILD, "djgrooza"), "--ipc-server=" + sock_path,
                                "--guest-page=0", "--stage"], env=env, stdout=open(log_path, "w"),
                               stderr=subprocess.STDOUT)
    driver = None
    try:
        url = wait_for("the guest page's address",
                       lambda: (m := re.search(r"Guest page: (http://127\.0\.0\.1:\d+/\?party=\w+)",
                                               open(log_path).read())) and m.group(1), 60)
        wait_for("the control socket", lambda: os.path.exists(sock_path), 60)
        driver = phone(work)
        driver.get(url)
        wait_for("the genres", lambda: len(driver.find_elements(By.CSS_SELECTOR, "#genres .chip")) == 2, 20)
        driver.save_screenshot(os.path.join(ARTIFACTS, "page.png"))

        # The guest's name is markup: the page, the queue and the stage's pager show it as typed.
        driver.find_element(By.ID, "name").send_keys(MARKUP_NAME)
        driver.find_element(By.ID, "q").send_keys("velvet song 2")
        rows = wait_for("the search's answer",
                        lambda: driver.find_elements(By.CSS_SELECTOR, "#results li.song"), 20)
        if len(rows) != 1 or "Night Song 2" not in rows[0].text:
            fail("the search found %r" % [r.text for r in rows])
        driver.save_screenshot(os.path.join(ARTIFACTS, "search.png"))
        rows[0].find_element(By.CSS_SELECTOR, "button.ask").click()
        wait_for("the toast", lambda: "in the queue" in driver.find_element(By.ID, "toast").text, 10)
        driver.save_screenshot(os.path.join(ARTIFACTS, "requested.png"))
        # The DJ reads the request on his pager once the request has reached him and the scene
        # he is in has ended.
        if shutil.which("tesseract"):
            text = read_pager(sock_path)
            if MARKUP_SEEN not in text.replace(" ", ""):
                fail("the pager does not show the name as text; its screen read:\n" + text)

        queued = wait_for("the song in the program's queue", lambda: show_value(sock_path, "queue"), 10)
        if not queued[0]["path"].endswith("Disco/Velvet Engine - Night Song 2.mp3"):
            fail("the queue holds %r" % queued)
        if queued[0].get("requester") != MARKUP_NAME:
            fail("the queue does not keep the guest's name as given: %r" % queued)
        up_next = wait_for("the page's queue",
                           lambda: driver.find_elements(By.CSS_SELECTOR, "#queue li.song"), 15)
        if "for " + MARKUP_NAME not in up_next[0].text:
            fail("the page does not mark the guest's request: %r" % up_next[0].text)
    finally:
        if driver:
            driver.quit()
        program.kill()
        program.wait()
    with open(log_path, errors="replace") as log:
        decoding = [line for line in log if "Error decoding" in line or "QML Text" in line]
    if decoding:
        fail("the program took a guest's name for markup:\n" + "".join(decoding))
    print("a phone's browser searched, requested, and the song was queued; the guest's name "
          "stayed text", flush=True)


main()
