"""Every example of the manual and the README, taken from the text itself,
run in DOSBox: each must leave the screen that the text says it shows.

In the manual an example is a block of indented batch lines whose first
line starts with ZOLV and an action, or with a batch command, in
capitals. After it may come a line "keys: ..." (the keys the user
presses, <Enter> for Enter) and a line "shows...:" (whose words may name
the row and column where the shown text starts), then the screen,
indented like the example. In the README an example is a ```bat block,
followed by the same two lines and a fenced block holding the screen. An
example without "shows" leaves the screen empty. A block after a line
ending in "NAME.BAT holds:" is no example but a file the examples run.
"""

import pathlib
import re
import unittest

import dosbox

ROOT = pathlib.Path(__file__).resolve().parents[2]

BATCH_COMMANDS = ("ZOLV", "@ECHO", "ECHO", "SET", "IF", "GOTO", "REM", "CALL",
                  "DEL", "CLS", "TYPE", "CD", "MD")

# Named keys of "keys:" as BIOS key words; any other character is typed
# as itself.
NAMED_KEYS = {"Enter": 0x1C0D, "Esc": 0x011B, "F1": 0x3B00, "Up": 0x4800}

# The drive the examples run on has more than 1,000,000,000 bytes free,
# as the examples of numbers too large for CALC say.
MOUNT = "-freesize 2000"


class Example:
    def __init__(self, source, line, batch):
        self.source = source
        self.line = line        # where it starts, counted from 1
        self.batch = batch      # the batch lines
        self.keys = ""
        self.screen = []        # rows of the shown text
        self.row = self.column = 1

    def __repr__(self):
        return "%s line %d: %s" % (self.source, self.line, self.batch[0])

    def expected_screen(self):
        rows = [""] * 25
        for n, text in enumerate(self.screen):
            rows[self.row - 1 + n] = (" " * (self.column - 1) + text).rstrip()
        return rows

    def key_words(self):
        words = []
        for name, char in re.findall(r"<(\w+)>|(.)", self.keys):
            words.append(NAMED_KEYS[name] if name else ord(char))
        return " ".join("%04X" % w for w in words)


def starts_example(text):
    words = text.split()
    if not words:
        return False
    if words[0] == "ZOLV":
        return len(words) > 1 and words[1].isupper()
    return words[0] in BATCH_COMMANDS or re.fullmatch(r":[A-Z0-9]+", words[0]) is not None


def indent(line):
    return len(line) - len(line.lstrip(" "))


def take_labels(example, lines, i):
    """Reads the keys: and shows: lines from lines[i] into the example;
    returns the index after them and whether a shows: line was there."""
    def next_text(i):
        while i < len(lines) and not lines[i].strip():
            i += 1
        return i
    i = next_text(i)
    if i < len(lines) and lines[i].strip().startswith("keys:"):
        example.keys = lines[i].strip()[len("keys:"):].strip().strip("`")
        i = next_text(i + 1)
    if i < len(lines) and re.match(r"shows\b.*:$", lines[i].strip()):
        shows = lines[i].strip()
        row = re.search(r"\brow (\d+)", shows)
        column = re.search(r"\bcolumn (\d+)", shows)
        example.row = int(row.group(1)) if row else 1
        example.column = int(column.group(1)) if column else 1
        return next_text(i + 1), True
    return i, False


def file_named(lines, i):
    """The file that the text before lines[i] says the block holds."""
    while i > 0 and not lines[i - 1].strip():
        i -= 1
    said = re.search(r"([A-Z0-9]+\.BAT)`? holds:$", lines[i - 1].strip()) if i else None
    return said.group(1) if said else None


def manual_examples(text):
    """The examples, and the files that the text gives them."""
    lines = text.split("\r\n")
    examples, files = [], {}
    i = 0
    while i < len(lines):
        line = lines[i]
        depth = indent(line)
        if depth < 4 or not starts_example(line):
            i += 1
            continue
        example = Example("ZOLV.TXT", i + 1, [])
        name = file_named(lines, i)
        while i < len(lines) and lines[i].strip() and indent(lines[i]) == depth:
            example.batch.append(lines[i][depth:])
            i += 1
        if name:
            files[name] = dosbox.crlf("\n".join(example.batch) + "\n")
            continue
        i, shows = take_labels(example, lines, i)
        if shows:
            # The screen runs to the next line indented less, or to the
            # next example; blank lines inside it are empty rows.
            while i < len(lines) and (not lines[i].strip() or (
                    indent(lines[i]) >= depth and not starts_example(lines[i]))):
                example.screen.append(lines[i][depth:])
                i += 1
            while example.screen and not example.screen[-1].strip():
                example.screen.pop()
        examples.append(example)
    return examples, files


def readme_examples(text):
    lines = text.split("\n")
    examples, files = [], {}
    i = 0
    while i < len(lines):
        if lines[i].strip() != "```bat":
            i += 1
            continue
        example = Example("README.md", i + 2, [])
        name = file_named(lines, i)
        i += 1
        while lines[i].strip() != "```":
            example.batch.append(lines[i])
            i += 1
        if name:
            files[name] = dosbox.crlf("\n".join(example.batch) + "\n")
            i += 1
            continue
        i, shows = take_labels(example, lines, i + 1)
        if shows:
            assert lines[i].startswith("```"), "%r: no block after shows" % example
            i += 1
            while lines[i].strip() != "```":
                example.screen.append(lines[i])
                i += 1
        examples.append(example)
    return examples, files


def run_examples(examples, files):
    """Runs each example as a batch file of its own on a cleared screen,
    with the files the text gives; returns the screens they leave."""
    files = dict(files)
    # ZOLV is on the PATH, as where it is installed.
    batch = ["@ECHO OFF", "PATH C:\\;%PATH%"]
    for n, example in enumerate(examples):
        name = "EX%02d.BAT" % n
        text = "\n".join(example.batch) + "\n"
        files[name] = dosbox.crlf(text)
        # No variable that the example reads is left from an earlier one.
        batch += ["SET %s=" % v for v in sorted(set(re.findall(r"%(\w+)%", text)))]
        batch += ["CD \\", "ZOLV STATUS clear", "ZOLV SAY \\#[0m", "CLS"]
        if example.keys:
            batch.append("PUSHKEYS " + example.key_words())
        batch += ["CALL " + name, "C:\\SCRDUMP C:\\S%02d.DMP" % n]
    run = dosbox.run("\n".join(batch) + "\n", files=files, programs=["pushkeys", "scrdump"],
                     mount_options=MOUNT, timeout=180)
    return [dosbox.Screen(run.bytes("S%02d.DMP" % n)) for n in range(len(examples))]


class Examples(unittest.TestCase):

    def check(self, examples, files):
        screens = run_examples(examples, files)
        for example, screen in zip(examples, screens):
            with self.subTest(example=example):
                shown = [screen.row_text(r).rstrip() for r in range(1, 26)]
                self.assertEqual(shown, example.expected_screen())

    def test_manual(self):
        text = (ROOT / "docs" / "ZOLV.TXT").read_bytes().decode("cp437")
        self.check(*manual_examples(text))

    def test_readme(self):
        self.check(*readme_examples((ROOT / "README.md").read_text()))

    def test_marking(self):
        # The parser finds the examples, their keys, position and screen,
        # and the files the text gives them, where the texts have them.
        manual = ("Intro\r\n\r\n    ZOLV action options\r\n\r\n"
                  "        ZOLV GETKEY K Go?\r\n        ECHO [%K%]\r\n\r\n"
                  "    keys: y<Enter>\r\n    shows, from row 2, column 3:\r\n\r\n"
                  "        Go? [Y ]\r\n\r\n        second row\r\n\r\n"
                  "    Say A.BAT holds:\r\n\r\n        @ECHO OFF\r\n\r\n"
                  "        ZOLV SAY x\r\n    Prose.\r\n")
        (first, second), files = manual_examples(manual)
        self.assertEqual(first.batch, ["ZOLV GETKEY K Go?", "ECHO [%K%]"])
        self.assertEqual((first.keys, first.key_words()), ("y<Enter>", "0079 1C0D"))
        self.assertEqual((first.row, first.column), (2, 3))
        self.assertEqual(first.screen, ["Go? [Y ]", "", "second row"])
        self.assertEqual((second.batch, second.screen), (["ZOLV SAY x"], []))
        self.assertEqual(files, {"A.BAT": "@ECHO OFF\r\n"})
        readme = ("`B.BAT` holds:\n\n```bat\nREM b\n```\n\n"
                  "```bat\nZOLV GETSTRING\n```\n\nkeys: `Ada`\n\nshows:\n\n"
                  "```text\nAda\n```\n\n```sh\nls\n```\n")
        (only,), files = readme_examples(readme)
        self.assertEqual((only.batch, only.key_words(), only.screen),
                         (["ZOLV GETSTRING"], "0041 0064 0061", ["Ada"]))
        self.assertEqual(files, {"B.BAT": "REM b\r\n"})

if __name__ == "__main__":
    unittest.main()
