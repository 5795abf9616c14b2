"""The steps the end-to-end scripts share: failing with a reason, waiting for a condition,
setting up a library of tones in a store of its own, and talking to the control socket."""

import json
import os
import shutil
import socket
import subprocess
import sys
import time


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def require(*tools):
    """Fails unless every tool is on the PATH."""
    for tool in tools:
        if not shutil.which(tool):
            fail("needs " + tool)


def close_program(dj, program):
    """Closes the program as its controller's close button does and waits for it to end."""
    dj.command("movie-command", "controller", "swfClose")
    program.wait(timeout=60)


def kill_if_running(program):
    if program.poll() is None:
        program.kill()
        program.wait()


def expect_empty_error_log(program_folder):
    """Fails with the program's error log when it holds anything."""
    error_log = os.path.join(program_folder, "ErrorLog.log")
    if os.path.exists(error_log) and os.path.getsize(error_log) > 0:
        fail("the error log is not empty:\n" + open(error_log).read())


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


class ControlSocket:
    """A script's connection to the program's control socket. A command that answers an error
    fails the test; events that arrive meanwhile are kept for `next_event`."""

    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.lines = self.sock.makefile("r", encoding="utf-8")
        self.next_id = 0
        self.events = []

    def command(self, *words):
        self.next_id += 1
        self.sock.sendall((json.dumps({"command": list(words), "request_id": self.next_id}) + "\n").encode())
        for line in self.lines:
            message = json.loads(line)
            if "event" in message:
                self.events.append(message)
            elif message.get("request_id") == self.next_id:
                if message["error"] != "success":
                    fail("%s answered %s" % (words, message["error"]))
                return message.get("data")
        fail("the control socket closed")

    def next_event(self, name, seconds):
        """The next event called `name`, skipping others; fails after `seconds`."""
        self.sock.settimeout(seconds)
        try:
            while True:
                while self.events:
                    event = self.events.pop(0)
                    if event["event"] == name:
                        return event
                line = self.lines.readline()
                if not line:
                    fail("the control socket closed")
                message = json.loads(line)
                if "event" in message:
                    self.events.append(message)
        except socket.timeout:
            fail("waited %d s for the event %s" % (seconds, name))
        finally:
            self.sock.settimeout(None)


def null_sink_server(folder, rate):
    """A PulseAudio server of our own in `folder`, with no sound card and one null sink "party" as
    the default output, whose monitor can be recorded. Returns the environment that reaches it
    and its process."""
    os.makedirs(folder)
    os.chmod(folder, 0o700)
    env = dict(os.environ, HOME=folder, XDG_RUNTIME_DIR=folder,
               PULSE_SERVER="unix:" + os.path.join(folder, "native"))
    server = subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
         "-L", "module-null-sink sink_name=party rate=%d channels=2" % rate,
         "-L", "module-native-protocol-unix socket=" + os.path.join(folder, "native")],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for("the sound server", lambda: subprocess.run(
            ["pactl", "info"], env=env, capture_output=True).returncode == 0, 20)
        subprocess.run(["pactl", "set-default-sink", "party"], env=env, check=True)
    except BaseException:
        server.kill()
        raise
    return env, server


def record(env, path, rate):
    """Records the null sink's monitor, 16-bit stereo at `rate`, into `path` until terminated."""
    return subprocess.Popen(["parec", "-d", "party.monitor", "--format=s16le", "--rate=%d" % rate,
                             "--channels=2", "--latency-msec=20", path], env=env)
