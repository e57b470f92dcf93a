"""Start-up in little free memory. HOLE, a resident test program, leaves
a free block of a chosen size with a guard block of its own right above
it; ZOLV loaded into that block either runs or prints the one line that
says how much it needs, and writes nothing outside its block."""

import pathlib
import re
import struct
import subprocess
import unittest

import dosbox

ROOT = pathlib.Path(__file__).resolve().parents[2]


def needed_paragraphs():
    """The block start-up keeps: the linker's figure."""
    symbols = subprocess.run(["nm", str(dosbox.ZOLV) + ".elf"], check=True,
                             capture_output=True, text=True).stdout
    return int(re.search(r"^([0-9a-fA-F]+) A zolv_memory_paragraphs$", symbols,
                         re.M).group(1), 16)


def needed_kb():
    """The free memory the message names: the block start-up keeps in
    whole KB, rounded up."""
    return (needed_paragraphs() + 63) // 64


def stray_writes(report):
    """The guard bytes HOLE found changed, as (address, byte), less what
    DOSBox's loader writes at the top of a .COM's segment, even beyond its
    block, for each program it loads into the hole: the far return to
    offset 100h that it starts the program with, and a zero word."""
    hole, paragraphs, count = struct.unpack_from("<HHH", report)
    loader = {}
    for psp in range(hole, hole + paragraphs):
        top = (psp << 4) + 0xFFFA
        loader.update(zip(range(top, top + 6), (0x00, 0x01, psp & 0xFF, psp >> 8, 0, 0)))
    changed = [((segment << 4) + offset, byte) for segment, offset, byte
               in struct.iter_unpack("<HBB", report[6:])]
    stray = [(at, byte) for at, byte in changed if loader.get(at) != byte]
    return stray + [("more", count - len(changed))] * (count > len(changed))


def block_paragraphs(kb):
    """The block ZOLV gets in a hole of `kb` KB. Both DOSes take the
    child's environment copy and the next block's header from the hole
    first (measured with MCBWALK after HOLE 14): DOSBox 0.74 a copy of
    8 paragraphs for this test's environment, 9 in all; DOSBox-X its
    1,136-byte block, 72 in all (at 12 KB DOSBox-X does not load ZOLV)."""
    return kb * 64 - (72 if dosbox.PLATFORM == dosbox.DOSBOX_X else 9)


class FreeMemory(unittest.TestCase):

    def test_runs_or_says_how_much_it_needs(self):
        needed = needed_kb()
        # The smallest holes DOS still loads ZOLV.COM into (its prefix and
        # an environment copy of up to 512 bytes beside the image), up to
        # the one it needs.
        loadable = -(-(dosbox.ZOLV.stat().st_size + 256 + 512) // 1024)
        sizes = sorted({loadable, loadable + 1, needed - 1, needed, needed + 1})
        # DOSBox-X has no MEM on its Z: drive.
        mem = "" if dosbox.PLATFORM == dosbox.DOSBOX_X else "MEM /C >M%1.TXT\n"
        case = ("HOLE %1\nSET RESULT=\nZOLV >O%1.TXT CALC 1 + 1\nECHO %RESULT%>R%1.TXT\n"
                "HOLE\nREN HOLE.OUT H%1.OUT\nMARK\n" + mem)
        batch = "@ECHO OFF\n" + "".join("CALL CASE.BAT %d\n" % kb for kb in sizes)
        run = dosbox.run(batch, files={"CASE.BAT": dosbox.crlf(case)},
                         programs=["hole", "mark"])
        message = "ZOLV needs %d KB of free memory.\r\n" % needed
        paragraphs = needed_paragraphs()
        loads = (dosbox.ZOLV.stat().st_size + 256 + 15) // 16
        for kb in sizes:
            with self.subTest(kb=kb):
                block = block_paragraphs(kb)
                runs = block >= paragraphs
                output = run.text("O%d.TXT" % kb)
                if runs or block < loads:
                    self.assertEqual(output, "")
                elif block < loads + 64:
                    # Within 1 KB of the image's size the loaders' own
                    # minimums differ (DOSBox-X refused a block of 824
                    # paragraphs for an image needing 820): either DOS
                    # refuses, or ZOLV says what it needs.
                    self.assertIn(output, ("", message))
                else:
                    self.assertEqual(output, message)
                self.assertEqual(run.text("R%d.TXT" % kb), "2\r\n" if runs else "ECHO is off.\r\n")
                self.assertEqual(stray_writes(run.bytes("H%d.OUT" % kb)), [])
                if mem:
                    self.assertIn("free conventional memory", run.text("M%d.TXT" % kb))
        # After each case the shell still loads and runs a program.
        self.assertEqual(run.lines("RAN.TXT"), ["MARK-ID-"] * len(sizes) + [""])

    def test_manual_names_the_same_figure(self):
        manual = (ROOT / "docs" / "ZOLV.TXT").read_text("cp437")
        self.assertIn('"ZOLV needs %d KB of free memory."' % needed_kb(), " ".join(manual.split()))


if __name__ == "__main__":
    unittest.main()
