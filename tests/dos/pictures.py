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


def screen_picture(batch, png, files=None, **platform):
    """Runs `batch` (which should start with @ECHO OFF), then saves its
    final screen as the PNG `png`; returns the dosbox.Screen. `platform`
    goes to dosbox.run (platform=dosbox.DOSBOX_X, ansi=False: DOSBox-X
    without its ANSI driver)."""
    run = dosbox.run(batch + "SCRDUMP SCREEN.DMP\nFONTDUMP FONT.BIN\n", files=files,
                     programs=["scrdump", "fontdump"], **platform)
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


# The same frames and colours in DOSBox-X with its ANSI driver and
# without one, where ZOLV draws them itself.
DRIVERS = ["@ECHO OFF", "ZOLV COLOR bright white on blue clear", "ZOLV BOX 2 4 21 72 2",
           "ZOLV LOCATE 4 8", "ZOLV SAY \"ZOLV BOX, COLOR, LOCATE and SAY\"",
           "ZOLV BOX 6 8 4 30 1", "ZOLV BOX 6 42 4 30 4", "ZOLV BOX 12 8 4 30 3",
           "ZOLV BOX 12 42 4 30 2"]
for row, words in enumerate(["bright yellow on red", "black on cyan", "bright green on black",
                             "red on white"]):
    DRIVERS += ["ZOLV COLOR %s" % words, "ZOLV LOCATE %d %d" % (8 + 6 * (row // 2), 12 + 34 * (row % 2)),
                "ZOLV SAY \" %s \"" % words]
DRIVERS += ["ZOLV COLOR bright white on blue", "ZOLV LOCATE 19 8",
            "ZOLV SAY \"\\#[1;33mSAY with \\#[4Cescape\\#[1Bsequences\\#[0;1;37;44m\"",
            "ZOLV LOCATE 24 1"]


def raw_bytes(batch):
    """The same batch with ZOLV's bytes gathered in a file that TYPE then
    shows as they are: what a console without a driver makes of them."""
    lines = [line + " >> RAW.TXT" if line.startswith("ZOLV") else line for line in batch]
    return lines + ["CLS", "TYPE RAW.TXT"]


def main():
    out = ROOT / "docs" / "pictures"
    out.mkdir(parents=True, exist_ok=True)
    screen_picture("\n".join(FRAME_TYPES) + "\n", out / "frames.png")
    screen_picture("\n".join(COLOURS) + "\n", out / "colors.png")
    screen_picture("\n".join(DRIVERS) + "\n", out / "driver.png", platform=dosbox.DOSBOX_X)
    screen_picture("\n".join(DRIVERS) + "\n", out / "no_driver.png", platform=dosbox.DOSBOX_X,
                   ansi=False)
    screen_picture("\n".join(raw_bytes(DRIVERS)) + "\n", out / "raw_bytes.png",
                   platform=dosbox.DOSBOX_X, ansi=False)
    print("wrote frames.png, colors.png, driver.png and no_driver.png in %s" % out)


if __name__ == "__main__":
    main()
