"""Runs batch files in a headless DOS and hands back what they leave.

Two DOSes run the tests: DOSBox 0.74 (the system's dosbox) and DOSBox-X
(the WebAssembly build of the npm package "emulators", under Node; the
runner is dosbox_x.js). ZOLV_DOS names the one a test run uses, "dosbox"
(the default) or "dosbox-x"; run() takes it as a parameter too.

Each call mounts a fresh temporary directory as drive C:, copies ZOLV.COM
and the named test programs into it, writes the given files (batch files
get CR LF line ends), runs T.BAT and returns every file of the directory
afterwards. Many cases go into one batch file, so the DOS starts once per
group of cases.
"""

import atexit
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

BUILD = pathlib.Path(os.environ.get("ZOLV_BUILD", pathlib.Path(__file__).resolve().parents[2] / "build")).resolve()
ZOLV = BUILD / "ZOLV.COM"
PROGRAMS = BUILD / "tests"

DOSBOX = "dosbox"
DOSBOX_X = "dosbox-x"
PLATFORM = os.environ.get("ZOLV_DOS", DOSBOX)
EMULATORS = BUILD / "dosbox-x" / "node_modules" / "emulators" / "dist"
RUNNER = pathlib.Path(__file__).resolve().parent / "dosbox_x.js"
CYCLES_X = "fixed 60000"
# A crashed DOSBox-X session says nothing about the test: it is run again.
ATTEMPTS = 5

# No sound devices on either DOS: the tests run headless.
QUIET = """\
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
mididevice=none
"""

CONFIG = """\
[sdl]
output=surface
[dosbox]
memsize={memsize}
[cpu]
core=auto
cycles={cycles}
{quiet}[dos]
xms={xms}
ems={ems}
umb={umb}
[autoexec]
"""

# DOSBox-X crashes now and then when startbanner and ansi.sys differ, so
# both follow `ansi`.
CONFIG_X = """\
[sdl]
autolock=false
[dosbox]
memsize={memsize}
startbanner={ansi}
fastbioslogo=true
{shell_environment}
[cpu]
core=normal
cputype={cputype}
cycles={cycles}
{quiet}[dos]
xms={xms}
ems={ems}
umb={umb}
{version}
ansi.sys={ansi}
[autoexec]
mount c . {mount_options}
c:
CALL T.BAT
@ECHO {marker}
"""

# The line the autoexec writes when the batch file has ended.
MARKER = "ZOLV-SESSION-ENDED"


def crlf(text):
    """Batch text with CR LF line ends."""
    return text.replace("\r\n", "\n").replace("\n", "\r\n")


def flag(value):
    return "true" if value else "false"


class Run:
    """What a DOS run left on drive C:. `log` is what the emulator wrote
    to its own output (under DOSBox-X: the console text, as it mirrors
    it)."""

    def __init__(self, root, log, platform=DOSBOX):
        self.root = pathlib.Path(root)
        self.log = log
        self.platform = platform

    def bytes(self, name):
        return (self.root / name.upper()).read_bytes()

    def text(self, name):
        return self.bytes(name).decode("cp437")

    def exists(self, name):
        return (self.root / name.upper()).exists()

    def lines(self, name):
        return self.text(name).split("\r\n")


def run(batch, files=None, programs=(), ems=True, cycles="max", timeout=60,
        mount_options="", platform=None, ansi=True, cputype=None, dos_version=None,
        shell_environment=None, memsize=16, xms=True, umb=True):
    """Runs `batch` as C:\\T.BAT and returns a Run of the directory.

    `files` maps names to bytes or text; `programs` names test-only .COM
    files built into build/tests; `mount_options` follow the mount of C:.
    `platform` is DOSBOX or DOSBOX_X (default: ZOLV_DOS). The settings
    only DOSBox-X has: `ansi` (its ANSI driver on or off), `cputype` (for
    example "8086", "286"), `dos_version` (for example "6.22"),
    `shell_environment` (bytes of the first shell's environment block).
    The directory is removed when the test program ends."""
    platform = platform or PLATFORM
    work = pathlib.Path(tempfile.mkdtemp(prefix="zolv-dos-"))
    atexit.register(shutil.rmtree, work, ignore_errors=True)
    root = work / "c"
    root.mkdir()
    shutil.copy(ZOLV, root / "ZOLV.COM")
    for name in programs:
        shutil.copy(PROGRAMS / (name.upper() + ".COM"), root / (name.upper() + ".COM"))
    for name, content in (files or {}).items():
        target = root / name.upper()
        target.parent.mkdir(parents=True, exist_ok=True)
        if isinstance(content, str):
            content = content.encode("cp437")
        target.write_bytes(content)
    (root / "T.BAT").write_bytes(crlf(batch).encode("cp437"))
    settings = dict(ems=flag(ems), xms=flag(xms), umb=flag(umb), cycles=cycles, memsize=memsize)
    if platform == DOSBOX_X:
        # DOSBox-X's max takes a second of wall time to rise; a fixed
        # count that this machine keeps up with boots it in a fifth.
        if cycles == "max":
            settings["cycles"] = CYCLES_X
        settings.update(
            ansi=flag(ansi), cputype=cputype or "auto",
            version="ver=%s" % dos_version if dos_version else "",
            shell_environment=("shell environment size=%d" % shell_environment
                               if shell_environment else ""),
            mount_options=mount_options, marker=MARKER)
        return run_dosbox_x(work, root, batch, timeout, settings)
    if platform != DOSBOX:
        raise ValueError("unknown DOS platform %r" % platform)
    if not ansi or cputype or dos_version or shell_environment:
        raise ValueError("DOSBox 0.74 has no setting for the ANSI driver, the CPU type, "
                         "the DOS version or the shell's environment size")
    conf = work / "dosbox.conf"
    conf.write_text(CONFIG.format(quiet=QUIET, **settings))
    args = ["dosbox", "-conf", str(conf), "-c",
            ("mount c \"%s\" %s" % (root, mount_options)).strip()]
    args += ["-c", "c:", "-c", "CALL T.BAT", "-c", "exit"]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    try:
        done = subprocess.run(args, env=env, cwd=work, timeout=timeout,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        log = done.stdout.decode("latin-1")
    except subprocess.TimeoutExpired:
        raise AssertionError("DOSBox did not finish within %d s: %s" % (timeout, batch[:200]))
    return Run(root, log, DOSBOX)


def run_dosbox_x(work, root, batch, timeout, settings):
    """One DOSBox-X session in its own Node process, run again while it
    crashes; drive C: is mounted from the session's files, which the
    runner writes back into `root` when the marker line comes."""
    if not (EMULATORS / "emulators.js").exists():
        raise AssertionError("DOSBox-X is not installed in %s: run scripts/setup.sh" % EMULATORS)
    (work / "dosbox.conf").write_text(CONFIG_X.format(quiet=QUIET, **settings))
    saved = work / "saved"
    shutil.copytree(root, saved)
    crashes = []
    for _ in range(ATTEMPTS):
        try:
            done = subprocess.run(["node", str(RUNNER), str(EMULATORS), str(work), MARKER],
                                  timeout=timeout, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        except subprocess.TimeoutExpired:
            raise AssertionError("DOSBox-X did not finish within %d s: %s" % (timeout, batch[:200]))
        if (work / "ended").exists():
            log = (work / "console.txt").read_bytes().decode("latin-1")
            return Run(root, log, DOSBOX_X)
        # The runner prints the error and its stack.
        lines = done.stdout.decode("latin-1").splitlines()
        error = [line.strip() for line in lines if "Error" in line and len(line) < 300]
        crashes.append(" | ".join(error[-3:]) or "exit code %d" % done.returncode)
        sys.stderr.write("DOSBox-X crashed, running it again: %s\n" % crashes[-1][:200])
        shutil.rmtree(root)
        shutil.copytree(saved, root)
    raise AssertionError("DOSBox-X crashed %d times: %s" % (ATTEMPTS, crashes[-1]))


class Screen:
    """An 80 x 25 text screen as SCRDUMP wrote it."""

    def __init__(self, data):
        self.cells = data[:4000]
        self.cursor = (data[4001], data[4000])   # (row, column), from 0

    def char(self, row, column):
        """The character byte at row and column, counted from 1."""
        return self.cells[((row - 1) * 80 + column - 1) * 2]

    def attribute(self, row, column):
        return self.cells[((row - 1) * 80 + column - 1) * 2 + 1]

    def row_text(self, row):
        return bytes(self.char(row, c) for c in range(1, 81)).decode("cp437")

    def text(self):
        return "\n".join(self.row_text(r).rstrip() for r in range(1, 26))
