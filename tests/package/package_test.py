#!/usr/bin/env python3
"""The Debian package, from a Release build to a machine it leaves clean:

    package_test.py build SOURCE TREE     configures TREE as a Release build and makes the package
    package_test.py contents TREE VERSION what the package holds and declares
    package_test.py lintian TREE          lintian reports no error and no warning
    package_test.py validators TREE       AppStream and the desktop entry's validator accept it
    package_test.py apt TREE VERSION      apt installs it, the installed program plays a short
                                          show, apt removes it and nothing of it is left (root)
"""

import glob
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from e2e_steps import (ControlSocket, close_program, fail, require, tone_mp3,  # noqa: E402
                       wait_for)

SKIP = 77
PACKAGE = "djgrooza"
PROGRAM_FOLDER = "/usr/lib/djgrooza"
APPSTREAM_ID = "org.djgrooza.DJGrooza"


def run(*command, **options):
    return subprocess.run(command, check=True, text=True, capture_output=True, **options).stdout


def the_deb(tree):
    debs = glob.glob(os.path.join(tree, PACKAGE + "_*.deb"))
    if len(debs) != 1:
        fail("expected one package in %s, found %r" % (tree, debs))
    return debs[0]


def build(source, tree):
    """A Release build of the program alone: the tests and the demo library are not packaged."""
    require("cmake", "ninja", "dpkg-shlibdeps")
    for old in glob.glob(os.path.join(tree, PACKAGE + "_*.deb")):
        os.remove(old)
    subprocess.run(["cmake", "-S", source, "-B", tree, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DDJ_BUILD_TESTS=OFF", "-DDJ_BUILD_DEMO_MUSIC=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", tree, "-j2", "--target", "package"], check=True)
    print("made " + the_deb(tree), flush=True)


def contents(tree, version):
    deb = the_deb(tree)
    files = {line.split()[-1].lstrip(".") for line in run("dpkg-deb", "-c", deb).splitlines()
             if not line.startswith("l")}
    links = {line.split()[-3].lstrip(".") for line in run("dpkg-deb", "-c", deb).splitlines()
             if line.startswith("l")}
    wanted = ["/usr/bin/djgrooza", "/usr/bin/djgrooza-analyze",
              PROGRAM_FOLDER + "/djgrooza", PROGRAM_FOLDER + "/djgrooza-packs",
              PROGRAM_FOLDER + "/DJGraphics/base.qml", PROGRAM_FOLDER + "/DJGraphics/largeplayer.qml",
              PROGRAM_FOLDER + "/DJWords/", PROGRAM_FOLDER + "/Effects/",
              "/usr/share/applications/djgrooza.desktop",
              "/usr/share/metainfo/%s.metainfo.xml" % APPSTREAM_ID,
              "/usr/share/icons/hicolor/scalable/apps/djgrooza.svg",
              "/usr/share/man/man1/djgrooza.1.gz", "/usr/share/man/man1/djgrooza-analyze.1.gz",
              "/usr/share/doc/djgrooza/copyright"]
    wanted += ["/usr/share/icons/hicolor/%dx%d/apps/djgrooza.png" % (s, s) for s in (48, 128, 256)]
    missing = [path for path in wanted if path not in files | links]
    if missing:
        fail("the package lacks %s" % ", ".join(missing))
    if any(path.startswith(PROGRAM_FOLDER + "/demo-music") or path.endswith("Mixes/")
           for path in files):
        fail("the package holds the demo library or a mixes folder")

    fields = {name: run("dpkg-deb", "-f", deb, name).strip()
              for name in ("Package", "Version", "Depends", "Description", "Section")}
    if fields["Package"] != PACKAGE or fields["Version"] != version:
        fail("the package is %s %s, not %s %s" % (fields["Package"], fields["Version"], PACKAGE,
                                                   version))
    depends = {alternative.split()[0] for item in fields["Depends"].split(",")
               for alternative in item.split("|")}
    # Found in the binaries, and what the program runs beside them.
    for needed in ("libc6", "libmpv2", "libsqlite3-0", "libqt6quick6", "libaubio5",
                   "qml6-module-qtquick", "qml6-module-qtquick-shapes", "fonts-dejavu-core"):
        if needed not in depends:
            fail("the package does not depend on %s: %s" % (needed, fields["Depends"]))
    # Nothing of the build: no headers, and no content generator.
    built_with = [p for p in depends
                  if p.endswith("-dev") or p in ("ffmpeg", "sox", "espeak-ng", "imagemagick", "cmake")]
    if built_with:
        fail("the package depends on what only the build needs: %s" % ", ".join(built_with))
    summary, _, long_description = fields["Description"].partition("\n")
    if not summary or len(long_description.split()) < 20:
        fail("the package's description is not a summary and a long description: %r"
             % fields["Description"])
    print("%s %s holds the program, its desktop files and manual pages; depends on %s"
          % (PACKAGE, version, fields["Depends"]), flush=True)


def lintian(tree):
    require("lintian")
    deb = the_deb(tree)
    report = subprocess.run(["lintian", "--fail-on", "error,warning", "--display-info", deb],
                            text=True, capture_output=True)
    print(report.stdout + report.stderr, flush=True)
    if report.returncode != 0:
        fail("lintian reports errors or warnings on %s" % os.path.basename(deb))
    print("lintian reports no error and no warning", flush=True)


def validators(tree):
    """The installed tree as the package lays it out: the metainfo with the desktop entry and
    icons it names, and the desktop entry on its own."""
    require("appstreamcli", "desktop-file-validate")
    unpacked = tempfile.mkdtemp(prefix="djgrooza-deb-")
    try:
        run("dpkg-deb", "-x", the_deb(tree), unpacked)
        for command in (["appstreamcli", "validate", "--no-net", "--pedantic",
                         os.path.join(unpacked, "usr/share/metainfo/%s.metainfo.xml" % APPSTREAM_ID)],
                        ["appstreamcli", "validate-tree", "--no-net", unpacked],
                        ["desktop-file-validate",
                         os.path.join(unpacked, "usr/share/applications/djgrooza.desktop")]):
            result = subprocess.run(command, text=True, capture_output=True)
            print(" ".join(command[:2]) + ":\n" + result.stdout + result.stderr, flush=True)
            if result.returncode != 0:
                fail("%s refuses the package's files" % command[0])
    finally:
        shutil.rmtree(unpacked)
    print("AppStream and desktop-file-validate accept the package's files", flush=True)


def apt_get(*words, cwd=None):
    subprocess.run(["apt-get", "-y", "-q", "--no-install-recommends"] + list(words), check=True,
                   cwd=cwd, env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"),
                   stdout=subprocess.DEVNULL)


def installed():
    status = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Status}", PACKAGE], text=True,
                            capture_output=True).stdout
    return status not in ("", "not-installed", "config-files")


def merged_usr_twin(path):
    """The other spelling of a path under merged /usr: dpkg knows /lib/x as itself only."""
    return path[len("/usr"):] if path.startswith("/usr/") else "/usr" + path


def owners(paths):
    """The packages that own each of `paths`, under either spelling; unowned paths are left out."""
    asked = sorted(set(paths) | {merged_usr_twin(p) for p in paths})
    answer = subprocess.run(["dpkg", "-S"] + asked, text=True, capture_output=True).stdout
    by_path = {}
    for line in answer.splitlines():
        if line.startswith("diversion by"):
            continue
        names, _, path = line.partition(": ")
        by_path.setdefault(path, set()).update(n.strip().split(":")[0] for n in names.split(","))
    found = {}
    for path in paths:
        packages = by_path.get(path, set()) | by_path.get(merged_usr_twin(path), set())
        if packages:
            found[path] = packages
    return found


def dependency_closure():
    listing = run("apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests",
                  "--no-conflicts", "--no-breaks", "--no-replaces", "--no-enhances", PACKAGE)
    return {line.strip("<>").split(":")[0] for line in listing.splitlines()
            if line and not line[0].isspace()}


def program_pid(parent):
    """The installed program among the descendants of `parent`."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    ppid = int(stat.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(ppid, []).append(int(entry))
            except (OSError, ValueError, IndexError):
                pass
    todo = [parent]
    while todo:
        pid = todo.pop()
        try:
            if os.readlink("/proc/%d/exe" % pid) == PROGRAM_FOLDER + "/djgrooza":
                return pid
        except OSError:
            pass
        todo += children.get(pid, [])
    return None


def loaded_files(pid):
    """The libraries, plugins and fonts that the running program has mapped."""
    paths = set()
    with open("/proc/%d/maps" % pid) as maps:
        for line in maps:
            fields = line.split(None, 5)
            path = fields[5].strip() if len(fields) == 6 else ""
            if path.startswith("/") and (".so" in os.path.basename(path) or
                                         path.endswith((".ttf", ".otf", ".pfb"))):
                paths.add(path)
    return paths


def make_library(folder):
    """Two genres of two short songs; returns the song the show opens with."""
    for g, genre in enumerate(["House", "Funk"]):
        os.makedirs(os.path.join(folder, genre))
        for n in range(2):
            tone_mp3(os.path.join(folder, genre, "Band %d - %s %d.mp3" % (n, genre, n)),
                     330 + 110 * (2 * g + n), 10)
    return os.path.join(folder, "House", "Band 0 - House 0.mp3")


def play_a_short_show(version):
    """The installed program as a user starts it from the menu, on a virtual screen: a show on
    a small library, until the DJ has cross-faded into a second song."""
    require("xvfb-run", "runuser")
    for command, expected in ((["/usr/bin/djgrooza", "--version"], "DJ Grooza " + version),
                              (["/usr/bin/djgrooza-analyze", "--version"],
                               "djgrooza-analyze " + version)):
        if run(*command).strip() != expected:
            fail("%s answered %r" % (" ".join(command), run(*command)))

    work = tempfile.mkdtemp(prefix="djgrooza-apt-")
    nobody = pwd.getpwnam("nobody")
    program = None
    try:
        music = os.path.join(work, "music")
        opener = make_library(music)
        for root, folders, files in os.walk(work):
            for name in folders + files + [""]:
                os.chown(os.path.join(root, name), nobody.pw_uid, nobody.pw_gid)
        store = os.path.join(work, "settings.sqlite3")
        sock_path = os.path.join(work, "djgrooza.sock")
        as_user = ["runuser", "-u", "nobody", "--", "env", "HOME=" + work, "XDG_CONFIG_HOME=",
                   "XDG_DATA_HOME=", "DJGROOZA_SETTINGS=" + store, "DJGROOZA_AO=null"]
        subprocess.run(as_user + [PROGRAM_FOLDER + "/djgrooza-packs", "--music", music,
                                  PROGRAM_FOLDER], check=True, stdout=subprocess.DEVNULL)
        log = open(os.path.join(work, "program.log"), "w")
        program = subprocess.Popen(
            as_user + ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "/usr/bin/djgrooza",
                       "--ipc-server=" + sock_path, "--stage", opener],
            stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        wait_for("the control socket", lambda: os.path.exists(sock_path), 60)
        dj = ControlSocket(sock_path)
        dj.command("observe", "track-started")
        first = wait_for("the first song", lambda: dj.command("get", "currentTrack"), 30)
        second = dj.next_event("track-started", 60)
        while second["path"] == first["path"]:
            second = dj.next_event("track-started", 60)
        if not second["path"].startswith(music):
            fail("the DJ went on with %s" % second["path"])

        pid = program_pid(program.pid)
        if not pid:
            fail("the installed program is not among the show's processes")
        check_declared_dependencies(loaded_files(pid))
        close_program(dj, program)
        error_log = os.path.join(work, ".local/share/DJGrooza/ErrorLog.log")
        if os.path.exists(error_log) and os.path.getsize(error_log) > 0:
            fail("the show logged errors:\n" + open(error_log).read())
    except BaseException:
        if os.path.exists(os.path.join(work, "program.log")):
            print(open(os.path.join(work, "program.log")).read(), flush=True)
        raise
    finally:
        if program and program.poll() is None:
            os.killpg(program.pid, signal.SIGKILL)
            program.wait()
        shutil.rmtree(work, ignore_errors=True)
    written = [name for name in ("ErrorLog.log", "Mixes", "TempFile.txt")
               if os.path.lexists(os.path.join(PROGRAM_FOLDER, name))]
    if written:
        fail("the installed program wrote %s into its program folder" % ", ".join(written))
    print("the installed program played %s and cross-faded into %s"
          % (os.path.basename(first["path"]), os.path.basename(second["path"])), flush=True)


def check_declared_dependencies(files):
    """Every library, plugin and font the program loaded comes from a package that the
    package's dependencies bring: on a machine with only those, it runs the same."""
    closure = dependency_closure()
    foreign = {path for path in files if not path.startswith(PROGRAM_FOLDER)}
    owned = owners(sorted(foreign))
    unowned = foreign - owned.keys()
    if unowned:
        print("not from any package (left out): %s" % ", ".join(sorted(unowned)), flush=True)
    undeclared = {}
    for path, packages in owned.items():
        if not packages & closure:
            undeclared.setdefault(", ".join(sorted(packages)), []).append(path)
    if undeclared:
        fail("the program loaded files of packages it does not depend on:\n" + "\n".join(
            "  %s: %s" % (packages, " ".join(paths)) for packages, paths in undeclared.items()))


def apt(tree, version):
    if os.geteuid() != 0:
        print("SKIP: installing a package with apt needs root (CI runs as root)", flush=True)
        sys.exit(SKIP)
    require("apt-get", "dpkg-query")
    deb = the_deb(tree)
    if installed():
        fail("%s is installed on this machine already: remove it before this test" % PACKAGE)
    try:
        apt_get("install", "./" + os.path.basename(deb), cwd=os.path.dirname(deb))
        files = run("dpkg-query", "-L", PACKAGE).split("\n")
        play_a_short_show(version)
    finally:
        if installed():
            apt_get("remove", PACKAGE)
    if installed():
        fail("apt-get remove left %s installed" % PACKAGE)
    left = [path for path in files if path and os.path.lexists(path) and
            not (os.path.isdir(path) and not os.path.islink(path) and
                 subprocess.run(["dpkg", "-S", path], capture_output=True).returncode == 0)]
    if left:
        fail("removing the package left %s" % ", ".join(left))
    print("apt installed %s, the program played, and its removal left nothing" % PACKAGE,
          flush=True)


def main():
    mode, arguments = sys.argv[1], sys.argv[2:]
    {"build": build, "contents": contents, "lintian": lintian, "validators": validators,
     "apt": apt}[mode](*arguments)


main()
