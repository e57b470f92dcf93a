"""Runs DEMO.BAT in DOSBox with the built ZOLV.COM.

With a display (DISPLAY set) DOSBox opens its window and the demo runs
there until DOSBox is closed; headless (or with --headless) it runs to
its end and the final screen is printed as text."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import dosbox  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]


def main():
    headless = "--headless" in sys.argv or not os.environ.get("DISPLAY")
    demo = (ROOT / "DEMO.BAT").read_text()
    if not headless:
        work = pathlib.Path(tempfile.mkdtemp(prefix="zolv-demo-"))
        shutil.copy(dosbox.ZOLV, work / "ZOLV.COM")
        (work / "DEMO.BAT").write_bytes(dosbox.crlf(demo).encode("cp437"))
        subprocess.run(["dosbox", "-c", "mount c \"%s\"" % work, "-c", "c:", "-c", "DEMO.BAT"])
        return
    run = dosbox.run("@ECHO OFF\nCALL DEMO.BAT\nSCRDUMP SCREEN.DMP\n",
                     files={"DEMO.BAT": dosbox.crlf(demo)}, programs=["scrdump"])
    print(dosbox.Screen(run.bytes("SCREEN.DMP")).text().rstrip("\n"))


if __name__ == "__main__":
    main()
