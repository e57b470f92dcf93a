#!/usr/bin/env python3
"""Writes the fuzz target's seed corpus (tests/fuzz/corpus/) from cases of
the test suite: tails, environments and keys in the input format of
fuzz_input.h. Run it again after adding cases; the files are committed."""

import hashlib
import pathlib

END = b"\xff"
# Settings byte 8: standard output the console, with no ANSI driver or a
# silent one.
NO_DRIVER = bytes([0, 15, 0, 0, 0, 0, 0, 0, 1])
SILENT_DRIVER = bytes([0, 15, 0, 0, 0, 0, 0, 0, 1 | 2 << 2])
# Settings byte 0: layout in bits 0-1, fill in bits 2-4.
FULL, ONE_SHORT, NEARLY, LOWER, LONG, EMPTY = 2 << 2, 3 << 2, 4 << 2, 5 << 2, 6 << 2, 1 << 2
BELOW, FOURTH = 1, 2

TAILS = [
    "", ",,;", "help", "sayx", "\"\"", "Say x", "'SaY' x", "say a,b;c\td",
    "say \"Hello, world\"", "say 'it\"s'", "say \"ab\"cd", "say ab\"cd ef\"",
    "say \"\" x", "say \"open to the end", "say " + " x" * 40,
    " ".join("ABCDEFGHIJKLMNOPQRSTUVWXYZ"[i % 26] for i in range(63)),
    "say " + "y" * 122, "say \\#[2J \\\\13\\\\10 \\\\999 \\", "locate 12 30",
    "locate -2147483648 99999999999",
    "calc 7 * 6", "calc 1000000000 + 1000000000", "calc -17 a", "calc -7 / 2",
    "calc -7 m 2", "calc 5 / 0", "calc -5 / 0", "calc 5 m 0", "calc 1000000001 - 1",
    "calc -1000000001 + 0", "calc 1000000000 * 3", "calc abc + 2", "calc 007 + 1",
    "calc -2147483648 / -1", "calc -1000000000 * 1000000000",
    "box 1 1 25 80 single", "box 0 0 0 0 double", "box -1 -1 3 3 single",
    "box 99999 1 2 2 double", "box 2 2 4 4 heavy",
    "color bright white on blue clear", "color yellow on black", "color on",
    "getkey answer Continue (Y/N)?", "getkey", "getstring name Your name:",
    "getstring", "getstring " + "n" * 60 + " x",
    "hold 5 Wait", "hold 0", "hold -1 x",
    "status all", "status clear", "status all C:", "status filesize *.*",
    "status diskspace Q:", "status dir", "status emmfree", "status date",
    "status filecount", "status filecount *.COM", "choose", "choose a yn", "choose a yn x n",
    "choose a yn 5 q", "choose a yn 65536 n",
    "sendkey \"dir\\13\" command", "sendkey x C:", "sendkey " + "k" * 100 + " prog",
    "sendkey \\\\0\\\\13 prog.exe", "sendkey",
]

# (settings, tail, entries, keys): environments and keys that matter.
CASES = [
    (b"", "calc 6 * 7", "RESULT=old\nA=1", ""),
    (bytes([FULL, 15]), "calc 6 * 7", "", ""),
    (bytes([ONE_SHORT, 15]), "calc 6 * 7", "", ""),
    (bytes([NEARLY, 63, 0, 5]), "calc 1000000000 + 1000000000", "RESULT=old", ""),
    (bytes([LOWER]), "calc 1 + 1", "result=5", ""),
    (bytes([LONG]), "calc 1 + 1", "RESULT=1\nRESULT=2", ""),
    (bytes([EMPTY, 0]), "calc 2 + 2", "", ""),
    (bytes([BELOW | FULL, 67]), "status all", "", ""),
    (bytes([FOURTH | 0x40]), "status clear", "KEY=1\nSTRING=2\nRESULT=3", ""),
    (bytes([0x20]), "calc 1 + 1", "", ""),
    (bytes([0x80, 0xFF]), "status all", "", ""),
    (b"", "getkey answer Continue?", "", "y"),
    (b"", "getkey", "", "\x00\x3b"),
    (b"", "getstring name", "", "hello world\r"),
    (bytes([FULL, 15]), "getstring " + "v" * 100, "", "x" * 130 + "\r"),
    (b"", "hold 3 Press a key", "", "q"),
    (b"", "choose answer yn 0 n Continue?", "ANSWER=old", "xy"),
    (b"", "choose \"\" abc 2 b", "", "\x00\x3bc"),
    (b"", "choose answer yn 1", "", ""),
    (b"", "choose answer yn 3 n", "", "q\x03y"),
    # Settings byte 8, bits 4-5: standard input from a file, and NUL.
    (bytes([0, 15, 0, 0, 0, 0, 0, 0, 1 << 4]), "choose answer yn 9 n", "", "qy"),
    (bytes([0, 15, 0, 0, 0, 0, 0, 0, 2 << 4]), "choose answer yn 0", "", ""),
    (bytes([FULL, 15]), "getkey " + "v" * 120, "", "a"),
    (bytes([ONE_SHORT, 15]), "getstring name", "NAME=old", "z" * 122 + "\r"),
    (bytes([NEARLY, 20, 0, 2]), "getstring n", "N=old", "x" * 124 + "\r"),
    (bytes([LOWER]), "getkey answer", "answer=N", "y"),
    (b"", "getstring name", "", "\x08\x08ab\x1b\r"),
    (bytes([FULL, 31]), "status all C:\\", "", ""),
    (bytes([LONG, 63]), "status clear", "DIR=x\nKEY=y", ""),
    (b"", "box -2000000000 1 2000000020 5 1", "", ""),
    (b"", "box 1 1 24 79 1", "", ""),
    (b"", "color reverse white on black underline", "", ""),
    # Settings byte 7: the program's block just below, well below and
    # just above what start-up keeps, a resident block above it.
    (bytes([0, 0, 0, 0, 0, 0, 0, 0x7F]), "calc 1 + 1", "", ""),
    (bytes([0, 0, 0, 0, 0, 0, 0, 0x10]), "status all", "", ""),
    (bytes([0, 0, 0, 0, 0, 0, 0, 0x81]), "getstring name", "", "hello\r"),
    # Settings byte 8: standard output the console without a driver, and
    # with a silent one.
    (NO_DRIVER, "say \"\\#[0;1;33;44m\\#[2J\\#[5;5Hx\\#[s\\#[99;99Hy\\#[u\\#[3A\\#[K\"", "", ""),
    (NO_DRIVER, "say \"\\#[25;80Hz\\\\10\\\\9\\\\8\\\\7\\\\13\\#[1;2;3;4;5;6;7;8;9;10;11;12m\\#[?7h\\#Z\"", "", ""),
    (NO_DRIVER, "box 1 1 24 79 2", "", ""),
    (NO_DRIVER, "color bright yellow on blue clear", "", ""),
    (NO_DRIVER, "getstring name Your name:", "", "Ada\r"),
    (SILENT_DRIVER, "locate 12 40", "", ""),
]


def encode(settings, tail, entries="", path=None, comspec=None, keys="", files="", child=b""):
    parts = [settings, tail.encode("cp437"), entries.encode("cp437")]
    parts.append(b"C:\\DOS" if path is None else path.encode("cp437"))
    parts.append(b"C:\\COMMAND.COM" if comspec is None else comspec.encode("cp437"))
    parts += [keys.encode("latin-1"), files.encode("cp437"), child]
    return END.join(parts)


# Settings byte 1: a shell environment of 1024 bytes, for long PATHs;
# byte 6: COMSPEC runs.
ROOMY = bytes([0, 63])
RUNS_COMSPEC = bytes([0, 15, 0, 0, 0, 0, 1])
# Child INT 16h calls (fuzz_input.h): 0 read, 1 check, 2 extended read,
# 3 extended check; C0h + n is function n itself.
READ, CHECK, XREAD, XCHECK = 0, 1, 2, 3

# (settings, tail, path, comspec, files, child calls): SENDKEY's programs.
LAUNCHES = [
    (b"", "sendkey y\\13 prog", None, None, "*PROG.COM", bytes([CHECK, READ, CHECK, READ, READ])),
    (b"", "sendkey \\300x prog a b c d e f g", None, None, "*C:\\DOS\\PROG.EXE",
     bytes([CHECK] * 300 + [READ, READ])),
    (b"", "sendkey \\15104\\18432 prog", None, None, "*PROG.COM",
     bytes([XCHECK, XREAD, XREAD, XREAD, 0xC2, 0xC5])),
    (RUNS_COMSPEC, "sendkey n ask.bat", None, "C:\\COMMAND.COM /E:512", "", bytes([READ, READ])),
    (RUNS_COMSPEC, "sendkey " + "k" * 100 + " dir", None, None, "", bytes([READ] * 110)),
    (ROOMY, "sendkey x prog", ";".join("C:\\" + "LONGDIR%02d" % i * 5 for i in range(8)), None,
     "*C:\\" + "LONGDIR07" * 5 + "\\PROG.COM", bytes([READ])),
    (b"", "sendkey x C:\\P\\prog.bat", None, "", "", b""),
    (b"", "sendkey \\ prog", None, None, "*PROG.COM", bytes([CHECK, READ, READ])),
]


def core_settings(programs=0, fault=0, at=0, answer=0):
    """Settings bytes 6 and 9 to 11 (fuzz_input.h): the child, the fault
    and the system's answer."""
    return bytes([0, 15, 0, 0, 0, 0, programs, 0, 0, fault, at, answer])


HOOKS, RESIDENT, STALE, NO_AREA, DEAD = 4, 8, 16, 32, 64
CRITICAL, CTRL_C = 1, 2
ABORT, NO_FAIL, BREAK_ON = 2, 4, 8

# (settings, tail, path, files, child calls): the resident core's ways out.
CORE_RUNS = [
    (core_settings(HOOKS | RESIDENT), "sendkey ab prog", None, "*PROG.COM", bytes([READ] * 4)),
    (core_settings(RESIDENT), "sendkey ab prog", None, "*PROG.COM", bytes([READ] * 3)),
    (core_settings(HOOKS), "sendkey ab prog", None, "*PROG.COM", bytes([READ, CHECK, READ])),
    (core_settings(STALE), "sendkey yz prog", None, "*PROG.COM", bytes([READ] * 3)),
    (core_settings(NO_AREA), "sendkey yz prog", None, "*PROG.COM", bytes([READ] * 3)),
    (core_settings(DEAD), "sendkey yz prog", None, "*PROG.COM", bytes([READ] * 3)),
    (core_settings(0, CRITICAL, 0, ABORT), "sendkey x rk 3", "B:\\;C:\\BIN", "?B\n*C:\\BIN\\RK.COM",
     bytes([READ])),
    (core_settings(0, CRITICAL, 2, ABORT | NO_FAIL), "sendkey ab prog", None, "*PROG.COM",
     bytes([READ])),
    (core_settings(0, CRITICAL, 2), "sendkey ab prog", None, "*PROG.COM", bytes([READ])),
    (core_settings(0, CTRL_C, 1), "sendkey ab prog", None, "*PROG.COM", bytes([READ])),
    (core_settings(0, CTRL_C, 4), "sendkey ab prog", None, "*PROG.COM", bytes([READ] * 3)),
    (core_settings(0, CTRL_C, 0, BREAK_ON), "sendkey \\3ab prog", None, "*PROG.COM",
     bytes([READ] * 3)),
    (core_settings(0, CRITICAL, 3, ABORT), "sendkey ab prog", None, "*PROG.COM", bytes([READ] * 2)),
    (core_settings(), "sendkey x huge", None, "!7HUGE.EXE\n*C:\\DOS\\HUGE.COM", bytes([READ])),
    (core_settings(), "sendkey x huge", None, "!0HUGE.EXE", b""),
    # Device entries where programs are looked for, and a file behind them.
    (core_settings(), "sendkey x con", None, "@C:\\CON.COM\n@C:\\CON.EXE\n@C:\\DOS\\CON.COM",
     b""),
    (core_settings(RESIDENT), "sendkey x nul.com", None, "@C:\\NUL.COM\n*C:\\DOS\\NUL.COM",
     bytes([READ])),
]


def raw_tail(length, no_cr=0):
    """Settings bytes 12 and 13: the tail as a caller made it."""
    return bytes([0, 15] + [0] * 10 + [length, no_cr])

# (settings, tail): length bytes and CRs that disagree.
RAW_TAILS = [
    (raw_tail(0x7F), "say \"open to the end"),
    (raw_tail(0), "calc 6 * 7"),
    (raw_tail(0x7F, 1), "say " + "y" * 40),
    (raw_tail(3, 1), "status all"),
]


def main():
    out = pathlib.Path(__file__).resolve().parent / "corpus"
    out.mkdir(exist_ok=True)
    seeds = [encode(b"", t) for t in TAILS]
    seeds += [encode(s, t, e, keys=k) for s, t, e, k in CASES]
    long_path = ";".join("C:\\" + "D%02d" % i + "\\SUB" * 5 for i in range(12))
    seeds.append(encode(ROOMY, "sendkey x prog", path=long_path, comspec="C:\\COMMAND.COM"))
    seeds.append(encode(b"", "sendkey x prog", path="", comspec=""))
    for settings, tail, path, comspec, files, child in LAUNCHES:
        seeds.append(encode(settings, tail, path=path, comspec=comspec, files=files, child=child))
    for settings, tail, path, files, child in CORE_RUNS:
        seeds.append(encode(settings, tail, path=path, files=files, child=child))
    seeds += [encode(s, t) for s, t in RAW_TAILS]
    seeds.append(encode(b"", "status filesize C:\\DATA\\*.TXT",
                        files="C:\\DATA\\A.TXT\nC:\\DATA\\B.TXT\nC:\\DATA\\SUB\\"))
    for data in seeds:
        (out / hashlib.sha1(data).hexdigest()).write_bytes(data)


if __name__ == "__main__":
    main()
