"""Runs batch files in a headless DOSBox and hands back what they leave.

Each call mounts a fresh temporary directory as drive C:, copies ZOLV.COM
and the named test programs into it, writes the given files (batch files
get CR LF line ends), runs T.BAT and returns every file of the directory
afterwards. Many cases go into one batch file, so DOSBox starts once per
group of cases.
"""

import atexit
import os
import pathlib
import shutil
import subprocess
import tempfile

BUILD = pathlib.Path(os.environ.get("ZOLV_BUILD", pathlib.Path(__file__).resolve().parents[2] / "build"))
ZOLV = BUILD / "ZOLV.COM"
PROGRAMS = BUILD / "tests"

CONFIG = """\
[sdl]
output=surface
[dosbox]
memsize=16
[cpu]
core=auto
cycles={cycles}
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
[dos]
xms=true
ems={ems}
umb=true
[autoexec]
"""


def crlf(text):
    """Batch text with CR LF line ends."""
    return text.replace("\r\n", "\n").replace("\n", "\r\n")


class Run:
    """What a DOSBox run left on drive C:."""

    def __init__(self, root, log):
        self.root = pathlib.Path(root)
        self.log = log

    def bytes(self, name):
        return (self.root / name.upper()).read_bytes()

    def text(self, name):
        return self.bytes(name).decode("cp437")

    def exists(self, name):
        return (self.root / name.upper()).exists()

    def lines(self, name):
        return self.text(name).split("\r\n")


def run(batch, files=None, programs=(), ems=True, cycles="max", timeout=60,
        mount_options=""):
    """Runs `batch` as C:\\T.BAT and returns a Run of the directory.

    `files` maps names to bytes or text; `programs` names test-only .COM
    files built into build/tests; `mount_options` follow the mount of C:.
    The directory is removed when the test program ends."""
    work = tempfile.mkdtemp(prefix="zolv-dos-")
    atexit.register(shutil.rmtree, work, ignore_errors=True)
    root = pathlib.Path(work) / "c"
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
    conf = pathlib.Path(work) / "dosbox.conf"
    conf.write_text(CONFIG.format(ems="true" if ems else "false", cycles=cycles))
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
    return Run(root, log)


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
