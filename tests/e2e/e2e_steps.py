"""The steps the end-to-end scripts share: failing with a reason, and waiting for a condition."""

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
