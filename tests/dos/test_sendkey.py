"""SENDKEY in DOSBox: keys fed to real programs through INT 16h, and the
launcher's search for the program."""

import os
import struct
import subprocess
import unittest

import dosbox
from test_environment import chain
from test_input import TICKS_PER_SECOND, ticks


READ, CHECK, READ_ENHANCED, CHECK_ENHANCED, SHIFT_STATE, LINE = 0x00, 0x01, 0x10, 0x11, 0x02, 0xFF


class Probe:
    """What PROBE.COM wrote: its tail, FCBs, and the keyboard's answers."""

    def __init__(self, data):
        length = data[0]
        self.tail = data[1:1 + length].decode("cp437")
        self.tail_end = data[1 + length]
        self.fcbs = (data[128:140], data[140:152])
        self.vector_before = struct.unpack("<HH", data[152:156])
        self.calls = []   # (function, AX, zero flag, interrupts on, vector after)
        at = 156
        while at < len(data):
            function, ax, flags, offset, segment = struct.unpack("<BHHHH", data[at:at + 9])
            at += 9
            line = None
            if function == LINE:
                line = data[at:at + ax].decode("cp437")
                at += 20
            self.calls.append((function, line if function == LINE else ax,
                               bool(flags & 0x40), bool(flags & 0x200), (offset, segment)))


def fcb(drive, name):
    return bytes([drive]) + name.encode()


def mark(ident):
    """MARK.COM with its name field set to `ident` (8 characters)."""
    image = (dosbox.PROGRAMS / "MARK.COM").read_bytes()
    assert image.count(b"MARK-ID-") == 1
    return image.replace(b"MARK-ID-", ident.ljust(8).encode())


def exe(image, minimum=0x1000):
    """The .COM image as an MZ program: CS and SS one prefix below the
    load segment, so that CS is the prefix and IP is 100h as for a .COM.
    `minimum` is the memory it needs beyond its image, in paragraphs."""
    size = 32 + len(image)
    header = struct.pack("<2sHHHHHHHHHHHHH", b"MZ", size % 512, (size + 511) // 512, 0, 2,
                         minimum, 0xFFFF, 0xFFF0, 0xFFFE, 0, 0x0100, 0xFFF0, 0x1C, 0)
    return header.ljust(32, b"\0") + image


def script(*functions):
    return bytes(functions)


class SendkeyInDosbox(unittest.TestCase):

    def test_probe_reads_keys_pauses_and_lines(self):
        # Each case: key text, PROBE's arguments, its INT 16h script.
        cases = [
            ("y\\13", "A: b.txt", script(CHECK, READ, READ_ENHANCED, CHECK_ENHANCED, SHIFT_STATE)),
            ("x\\300y", "", script(READ, *[CHECK] * 256, CHECK_ENHANCED, READ)),
            ("a\\\\b\\15104", "1 2 3 4 5 6 7", script(SHIFT_STATE, READ, READ, READ_ENHANCED, READ)),
            ("hello\\8\\8p\\13", '"x y",z', script(LINE)),
            ("ab", "", script(READ)),
        ]
        lines, files = [], {}
        for i, (keys, args, calls) in enumerate(cases):
            files["S%d.IN" % i] = calls
            lines += ["COPY S%d.IN PROBE.IN > NUL" % i,
                      "ZOLV SENDKEY %s PROBE %s" % (keys, args),
                      "REN PROBE.OUT P%d.OUT" % i]
        # After the last case ZOLV has taken the unread key's hook off.
        lines += ["DEL PROBE.IN", "PROBE", "REN PROBE.OUT AFTER.OUT"]
        run = dosbox.run("\n".join(lines) + "\n", files=files, programs=["probe"])
        p = [Probe(run.bytes("P%d.OUT" % i)) for i in range(len(cases))]
        bios = Probe(run.bytes("AFTER.OUT")).vector_before
        ours = p[0].vector_before
        self.assertNotEqual(ours, bios)
        self.assertEqual(bios[1], 0xF000)

        # Tail, FCBs; the check answers in ZF with interrupts on; the last
        # key puts the BIOS handler back.
        self.assertEqual(p[0].tail, " A: b.txt")
        self.assertEqual(p[0].tail_end, 0x0D)
        self.assertEqual(p[0].fcbs, (fcb(1, " " * 11), fcb(0, "B       TXT")))
        self.assertEqual(p[0].calls[:3], [
            (CHECK, 0x1579, False, True, ours),     # y with its scan code
            (READ, 0x1579, False, True, ours),
            (READ_ENHANCED, 0x0D, False, True, bios),
        ])
        # Then the BIOS answers: no key waiting; the shift state.
        self.assertEqual([(c[0], c[2], c[4]) for c in p[0].calls[3:]],
                         [(CHECK_ENHANCED, True, bios), (SHIFT_STATE, False, bios)])

        # A pause holds 256 checks back; the 257th sees y.
        answers = [(f, ax, zf) for f, ax, zf, _, _ in p[1].calls]
        self.assertEqual(answers[0], (READ, 0x2D78, False))
        self.assertEqual(answers[1:257], [(CHECK, 0, True)] * 256)
        self.assertEqual(answers[257], (CHECK_ENHANCED, 0x1579, False))
        self.assertEqual(answers[258], (READ, 0x1579, False))
        self.assertEqual(p[1].calls[258][4], bios)
        self.assertEqual(p[1].tail, "")

        # Shift state passes on while hooked; \\ and a scan code key.
        self.assertEqual(p[2].calls[0][4], ours)
        self.assertEqual([c[1] for c in p[2].calls[1:]], [0x1E61, 0x2B5C, 0x3062, 0x3B00])
        self.assertEqual(p[2].calls[3][4], ours)
        self.assertEqual(p[2].calls[4][4], bios)
        self.assertEqual(p[2].tail, " 1 2 3 4 5 6")
        self.assertEqual(p[2].fcbs, (fcb(0, "1          "), fcb(0, "2          ")))

        # DOS line input reads the keys through INT 16h, backspaces too.
        self.assertEqual(p[3].calls[0][1], "help")
        self.assertEqual(p[3].tail, " x y z")

        # A key left unread: still hooked when the child ends.
        self.assertEqual(p[4].calls, [(READ, 0x1E61, False, True, ours)])

    def test_choice_and_internal_commands_through_comspec(self):
        choice = ("@ECHO OFF\nCHOICE /C:YNQ pick\nIF ERRORLEVEL 3 GOTO q\n"
                  "IF ERRORLEVEL 2 GOTO n\nECHO y> %1\nGOTO end\n:n\nECHO n> %1\n"
                  "GOTO end\n:q\nECHO q> %1\n:end\n")
        batch = ("ZOLV SENDKEY n CH.BAT C1.TXT > O1.TXT\n"
                 "ZOLV SENDKEY q CH C2.TXT > O2.TXT\n"
                 "ZOLV SENDKEY Y ch.bat C3.TXT > O3.TXT\n"
                 "ZOLV SENDKEY k ECHO hello there > O4.TXT\n")
        run = dosbox.run(batch, files={"CH.BAT": dosbox.crlf(choice)})
        self.assertEqual(run.text("C1.TXT"), "n\r\n")
        self.assertEqual(run.text("C2.TXT"), "q\r\n")
        self.assertEqual(run.text("C3.TXT"), "y\r\n")
        # DOSBox-X's CHOICE (a program on Z:) ends its line after the key;
        # DOSBox 0.74's (internal) does not.
        end = "\r\n" if dosbox.PLATFORM == dosbox.DOSBOX_X else ""
        self.assertEqual(run.text("O1.TXT"), "pick [Y,N,Q]?N" + end)
        self.assertEqual(run.text("O4.TXT"), "hello there\r\n")

    def test_launch_order_and_drive_change(self):
        files = {
            "FOO.COM": mark("CUR.COM"), "FOO.EXE": exe(mark("CUR.EXE")),
            "BAR.EXE": exe(mark("CUR.EXE")),
            "D1/BAR.EXE": exe(mark("D1.EXE")), "D1/QUX.EXE": exe(mark("D1.EXE")),
            "D2/QUX.COM": mark("D2.COM"), "D2/ZIP.COM": mark("D2.COM"),
            "T.V2/ZIP.COM": mark("TV2.COM"),
        }
        batch = ("SET PATH=C:\\D1;C:\\T.V2;C:\\D2\\\n"
                 "ZOLV SENDKEY k FOO\n"        # FOO.COM before FOO.EXE
                 "ZOLV SENDKEY k BAR\n"        # the current directory first
                 "ZOLV SENDKEY k QUX\n"        # D1's QUX.EXE before D2's QUX.COM
                 "ZOLV SENDKEY k ZIP\n"        # T.V2 before D2, with .COM added
                 "ZOLV SENDKEY k D2\\QUX\n"
                 "ZOLV SENDKEY k FOO.EXE\n"
                 "ZOLV SENDKEY k Z:\n"
                 "CD > C:\\DRIVE.TXT\n"
                 "C:\\ZOLV SENDKEY k c:\n"
                 "CD > C:\\BACK.TXT\n")
        run = dosbox.run(batch, files=files)
        self.assertEqual([line.rstrip() for line in run.lines("RAN.TXT")],
                         ["CUR.COM", "CUR.EXE", "D1.EXE", "TV2.COM", "D2.COM", "CUR.EXE", ""])
        self.assertEqual(run.text("DRIVE.TXT"), "Z:\\\r\n")
        self.assertEqual(run.text("BACK.TXT"), "C:\\\r\n")

    def test_hold_and_the_queued_keys(self):
        # HOLD asks DOS whether a key waits (function 0Bh). DOSBox 0.74
        # looks at the BIOS buffer and does not see SENDKEY's keys, so
        # HOLD waits its time (measured: 55 ticks for HOLD 3); DOSBox-X
        # asks INT 16h, sees them and ends HOLD at once (0 ticks).
        run = dosbox.run("TICKS A1\nZOLV SENDKEY x ZOLV HOLD 3\nTICKS A2\n", programs=["ticks"])
        elapsed = ticks(run, "A1", "A2")
        if dosbox.PLATFORM == dosbox.DOSBOX_X:
            self.assertLess(elapsed, 6)
        else:
            self.assertGreaterEqual(elapsed / TICKS_PER_SECOND, 1.8)

    def test_child_zolv_sets_variables_the_batch_sees(self):
        batch = ("ZOLV SENDKEY x ZOLV CALC 7 * 6\nECHO [%RESULT%]> R.TXT\n"
                 "ZOLV SENDKEY \"Ann Lee\\13\" ZOLV GETSTRING NAME\nECHO [%NAME%]> N.TXT\n")
        run = dosbox.run(batch)
        self.assertEqual(run.text("R.TXT"), "[42]\r\n")
        self.assertEqual(run.text("N.TXT"), "[Ann Lee]\r\n")

    def test_memory_left_to_the_child(self):
        # FREEMEM: the largest block a child gets, in bytes, started
        # directly and under SENDKEY (one key, and 70); MCBWALK under
        # SENDKEY shows the blocks ZOLV holds meanwhile: only its own, the
        # prefix and the resident core, at most 768 bytes with its header
        # for one key. The child loses exactly that.
        run = dosbox.run("FREEMEM F0.TXT\nZOLV SENDKEY x FREEMEM F1.TXT\n"
                         "ZOLV SENDKEY %s FREEMEM F2.TXT\n"
                         "ZOLV SENDKEY x MCBWALK W.BIN\n" % ("k" * 70),
                         programs=["freemem", "mcbwalk"])
        without, with_zolv, with_70 = (int(run.text("F%d.TXT" % i)) for i in range(3))
        print("\nlargest block free to a child: %d bytes directly, %d bytes under ZOLV SENDKEY"
              " (%d with 70 keys)" % (without, with_zolv, with_70))
        blocks = chain(run.bytes("W.BIN"))
        zolv = [(segment + 1).to_bytes(2, "little") for segment, header in blocks
                if header[8:13] == b"ZOLV\0" and header[1:3] == (segment + 1).to_bytes(2, "little")]
        self.assertEqual(len(zolv), 1)
        held = [header for _, header in blocks if header[1:3] == zolv[0]]
        self.assertEqual(len(held), 1)
        kept = sum((int.from_bytes(h[3:5], "little") + 1) * 16 for h in held)
        self.assertEqual(without - with_zolv, kept)
        self.assertLessEqual(kept, 768)
        self.assertLessEqual(without - with_70, 1024)
        self.assertGreater(without - with_70, kept)
        if dosbox.PLATFORM == dosbox.DOSBOX_X:
            return   # DOSBox-X has no MEM on its Z: drive
        run = dosbox.run("MEM > M0.TXT\nZOLV SENDKEY x MEM > M1.TXT\n")

        def free(name):
            for line in run.lines(name):
                if "free conventional" in line:
                    return int(line.split()[0])
            self.fail(run.text(name))
        without, with_zolv = free("M0.TXT"), free("M1.TXT")
        print("conventional memory free to a child: %d KB directly, %d KB under ZOLV SENDKEY"
              % (without, with_zolv))
        self.assertLessEqual(without - with_zolv, 1)

    def test_a_resident_child_over_the_feeder(self):
        # TSRKEY chains INT 16h to the feeder and stays resident, so ZOLV's
        # core stays as a pass-through. FILLMEM then fills every free block
        # with code that hangs and reads a key it pushed: it reads it as
        # itself, through TSRKEY and the core to the BIOS; then the shell
        # still loads and runs a program.
        run = dosbox.run("ZOLV SENDKEY x TSRKEY\nFILLMEM K.TXT\nMARK\n",
                         programs=["tsrkey", "fillmem", "mark"])
        self.assertEqual(run.bytes("K.TXT"), bytes([ord("y"), 0x15]))
        self.assertEqual(run.lines("RAN.TXT"), ["MARK-ID-", ""])

    def test_a_resident_child_keeps_the_handlers_it_found(self):
        # TSR23 records INT 16h, 23h and 24h and stays resident; its later
        # call fills all free memory with code that hangs, then calls what
        # it recorded: under SENDKEY the same answers as started directly
        # (what ZOLV handed it stays in memory, passing on to the system).
        # Both DOSBoxes answer the critical error with 2; DOSBox 0.74's
        # INT 23h handler does not return to a direct call, so the INT 23h
        # call is made in DOSBox-X only.
        ctrl_c = " C" if dosbox.PLATFORM == dosbox.DOSBOX_X else ""
        run = dosbox.run("TSR23\nTSR23 D.TXT%s\nZOLV SENDKEY x TSR23\nTSR23 Z.TXT%s\n"
                         % (ctrl_c, ctrl_c), programs=["tsr23"])
        direct = run.bytes("D.TXT")
        self.assertEqual(direct[:3], b"k\x02r" if ctrl_c else b"k\x02")
        self.assertEqual(run.bytes("Z.TXT"), direct)

    def test_device_names_run_nothing(self):
        # Both DOSBoxes answer Find First for a device name, with any
        # extension, with a device entry. No device is loaded as a
        # program: the command processor gets the name and refuses it, the
        # batch goes on (a device loaded as a program hangs DOSBox), and the
        # keyboard is the BIOS's for the next program.
        names = ("CON", "PRN", "NUL", "NUL.COM", "con.exe")
        batch = "".join("ZOLV SENDKEY x %s > O%d.TXT\n" % (name, i) for i, name in enumerate(names))
        run = dosbox.run(batch + "PROBE\nMARK\n", programs=["probe", "mark"], timeout=40)
        for i, name in enumerate(names):
            self.assertIn(name.upper(), run.text("O%d.TXT" % i).upper())
        self.assertEqual(Probe(run.bytes("PROBE.OUT")).vector_before[1], 0xF000)
        self.assertEqual(run.lines("RAN.TXT"), ["MARK-ID-", ""])

    def test_a_program_that_cannot_load_runs_nothing_else(self):
        # HOLE leaves 40 KB free; BIG.EXE needs 48 KB beyond its image, so
        # in the hole it does not load: the search ends there, and D1's
        # BIG.COM, a different program, does not run; the keyboard is the
        # BIOS's again for the next program. With HOLE gone BIG.EXE runs.
        files = {"BIG.EXE": exe(mark("BIG.EXE"), minimum=0x0C00), "D1/BIG.COM": mark("D1.COM")}
        run = dosbox.run("SET PATH=C:\\D1\nHOLE 40\nZOLV SENDKEY x BIG\nPROBE\nHOLE\n"
                         "ZOLV SENDKEY x BIG\n", files=files, programs=["probe", "hole"])
        self.assertEqual([line.rstrip() for line in run.lines("RAN.TXT")], ["BIG.EXE", ""])
        self.assertEqual(Probe(run.bytes("PROBE.OUT")).vector_before[1], 0xF000)

    def test_the_current_program_from_the_swappable_data_area(self):
        # What the feeder reads to tell ZOLV's own calls from its child's:
        # the swappable data area's word agrees with DOS's 62h, directly and
        # in a child of ZOLV.
        run = dosbox.run("SDAPSP S0.TXT\nZOLV SENDKEY x SDAPSP S1.TXT\n", programs=["sdapsp"])
        for name in ("S0.TXT", "S1.TXT"):
            area, current = struct.unpack("<HH", run.bytes(name))
            self.assertEqual(area, current, name)

    def test_keys_by_name_held_modifiers_waits_and_the_exit_code(self):
        # MENUKEY asks for the shift state before each read, as EDIT does:
        # only \{Alt+F} shows Alt held (08h, and 0200h the left Alt) while
        # its key is next; the same key word as a number holds nothing.
        # FLUSH3 empties the keyboard at start-up, then reads three keys:
        # after \{Wait 0.5} it gets them all. EXIT3 ends with 3, and so
        # does ZOLV; a wrong key name runs nothing and ends with 255.
        batch = ('ZOLV SENDKEY "\\{Alt+F}\\{Enter}" MENUKEY M1.BIN\n'
                 'ZOLV SENDKEY \\8448x MENUKEY M2.BIN\n'
                 'ZOLV SENDKEY "\\{Wait 0.5}abc" FLUSH3 F.BIN\n'
                 'ZOLV SENDKEY x EXIT3\n'
                 'IF ERRORLEVEL 3 IF NOT ERRORLEVEL 4 ECHO three> E3.TXT\n'
                 'ZOLV SENDKEY \\{Alt+Foo} EXIT3 > BAD.TXT\n'
                 'IF ERRORLEVEL 255 ECHO 255> E255.TXT\n')
        run = dosbox.run(batch, programs=["menukey", "flush3", "exit3"])
        state, key, after, enter = struct.unpack("<4H", run.bytes("M1.BIN"))
        self.assertEqual((state & 0x020C, key), (0x0208, 0x2100))
        self.assertEqual((after & 0x020C, enter), (0, 0x1C0D))
        state, key, after, x = struct.unpack("<4H", run.bytes("M2.BIN"))
        self.assertEqual((state & 0x020C, key, x), (0, 0x2100, 0x2D78))
        self.assertEqual(struct.unpack("<3H", run.bytes("F.BIN")), (0x1E61, 0x3062, 0x2E63))
        self.assertEqual(run.text("E3.TXT"), "three\r\n")
        self.assertEqual(run.text("BAD.TXT"), "ZOLV: unknown key name {Alt+Foo}\n\r")
        self.assertEqual(run.text("E255.TXT"), "255\r\n")

    def test_the_cores_stack_need(self):
        # The core's 48-byte stack is copied into place as zeros: PARENT's
        # copy of ZOLV's block while it runs shows how far the launch's
        # DOS calls reached into it (the lowest byte no longer zero; a
        # pushed zero there would make it seem less). What follows the
        # child (two calls deep and DOS's end) reaches no further.
        run = dosbox.run("ZOLV SENDKEY x PARENT P.BIN\n", programs=["parent"])
        block = run.bytes("P.BIN")
        data = int(subprocess.run(["nm", str(dosbox.BUILD / "ZOLV.COM.elf")], check=True,
                                  capture_output=True, text=True).stdout.split(
                                      " T zolv_core_data")[0].split()[-1], 16)
        bottom, top = data + 42, data + 90
        used = [at for at in range(bottom, top) if block[at]]
        depth = top - min(used) if used else 0
        print("\nthe core's stack: %d of 48 bytes used by the launch" % depth)
        self.assertGreaterEqual(depth, 18)
        self.assertLessEqual(depth, 32)

if __name__ == "__main__":
    unittest.main()
