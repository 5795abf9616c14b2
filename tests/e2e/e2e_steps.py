"""The steps the end-to-end scripts share: failing with a reason, waiting for a condition, and
setting up a library of tones in a store of its own."""

import os
import subprocess
import sys
import time


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def wait_for(what, condition, seconds):
    """Polls `condition` until it gives a true value, which is returned; fails after `seconds`."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.5)
    fail("waited %d s for %s" % (seconds, what))


def tone_mp3(path, frequency, seconds, channels=2):
    """An MP3 of a sine at `frequency` Hz, the way a library holds a song."""
    subprocess.run(["ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                    "sine=frequency=%d:duration=%d" % (frequency, seconds),
                    "-ac", str(channels), "-b:a", "64k", path], check=True)


def register_library(program_folder, store, music):
    """A new store at `store` with the program folder's packs and `music`'s genre folders."""
    subprocess.run([os.path.join(program_folder, "djgrooza-packs"), "--store", store, "--music",
                    music, program_folder], check=True, stdout=subprocess.DEVNULL)
