"""Pictures of real DOSBox screens: a batch file runs, SCRDUMP and
FONTDUMP save the screen and the VGA font, and the host tool screen_png
draws them as a PNG.

Run as a program it makes the README's pictures in docs/pictures/."""

import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import dosbox  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCREEN_PNG = dosbox.PROGRAMS / "screen_png"


def screen_picture(batch, png, files=None):
    """Runs `batch` (which should start with @ECHO OFF), then saves its
    final screen as the PNG `png`; returns the dosbox.Screen."""
    run = dosbox.run(batch + "SCRDUMP SCREEN.DMP\nFONTDUMP FONT.BIN\n", files=files,
                     programs=["scrdump", "fontdump"])
    subprocess.run([str(SCREEN_PNG), str(run.root / "SCREEN.DMP"), str(run.root / "FONT.BIN"),
                    str(png)], check=True)
    return dosbox.Screen(run.bytes("SCREEN.DMP"))


FRAME_TYPES = ["@ECHO OFF", "CLS",
               "ZOLV LOCATE 2 3", "ZOLV SAY \"The four frame types of ZOLV BOX\""]
for kind in range(1, 5):
    left = 3 + (kind - 1) * 19
    FRAME_TYPES += ["ZOLV BOX 4 %d 14 16 %d" % (left, kind),
                    "ZOLV LOCATE 11 %d" % (left + 5), "ZOLV SAY \"type %d\"" % kind,
                    "ZOLV LOCATE 20 %d" % left, "ZOLV SAY \"BOX 4 %d 14 16 %d\"" % (left, kind)]
FRAME_TYPES += ["ZOLV LOCATE 23 1"]

COLOURS = ["@ECHO OFF", "ZOLV COLOR bright white on blue clear",
           "ZOLV BOX 2 8 20 64 2",
           "ZOLV COLOR bright yellow on blue", "ZOLV LOCATE 4 12",
           "ZOLV SAY \"ZOLV COLOR bright yellow on blue\""]
for row, words in enumerate(["bright white on red", "black on cyan", "green on black",
                             "bright magenta on blue", "red on white", "bright cyan on blue",
                             "yellow on black", "blinking white on green"]):
    COLOURS += ["ZOLV COLOR %s" % words, "ZOLV LOCATE %d 12" % (7 + 2 * row),
                "ZOLV SAY \" ZOLV COLOR %s \"" % words]
COLOURS += ["ZOLV COLOR bright white on blue", "ZOLV LOCATE 24 1"]


def main():
    out = ROOT / "docs" / "pictures"
    out.mkdir(parents=True, exist_ok=True)
    screen_picture("\n".join(FRAME_TYPES) + "\n", out / "frames.png")
    screen_picture("\n".join(COLOURS) + "\n", out / "colors.png")
    print("wrote %s and %s" % (out / "frames.png", out / "colors.png"))


if __name__ == "__main__":
    main()
