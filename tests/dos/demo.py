"""Runs DEMO.BAT in DOSBox with the built ZOLV.COM.

With a display (DISPLAY set) DOSBox opens its window and the demo runs
there until DOSBox is closed; headless (or with --headless) the demo's
answers come from ZOLV SENDKEY (DEMO.BAT types them itself when given
them as arguments), it runs to its end, and the final screen is printed
as text and saved as a picture, build/demo.png."""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import dosbox  # noqa: E402
import pictures  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]

# A name, then arithmetic on 12, the machine's facts, SENDKEY, quit.
ANSWERS = r"Ada\13 1 12\13 2 3 q"


def main():
    headless = "--headless" in sys.argv or not os.environ.get("DISPLAY")
    demo = (ROOT / "DEMO.BAT").read_text()
    if not headless:
        work = pathlib.Path(tempfile.mkdtemp(prefix="zolv-demo-"))
        shutil.copy(dosbox.ZOLV, work / "ZOLV.COM")
        (work / "DEMO.BAT").write_bytes(dosbox.crlf(demo).encode("cp437"))
        subprocess.run(["dosbox", "-c", "mount c \"%s\"" % work, "-c", "c:", "-c", "DEMO.BAT"])
        return
    png = dosbox.BUILD / "demo.png"
    screen = pictures.screen_picture("@ECHO OFF\nCALL DEMO.BAT %s\n" % ANSWERS, png,
                                     files={"DEMO.BAT": dosbox.crlf(demo)})
    print(screen.text().rstrip("\n"))
    print("(picture: %s)" % png)


if __name__ == "__main__":
    main()
