"""Variables in the command processor's environment, read back by the
batch file and from the block itself (ENVDUMP), and where that block lies
in the DOS memory chain (MCBWALK)."""

import struct
import unittest

import dosbox

# The shells' environments the room rule is tried in: DOSBox 0.74's, and
# under DOSBox-X its default one and a 2,048-byte one with DOS 6.22.
SHELLS = [{}]
if dosbox.PLATFORM == dosbox.DOSBOX_X:
    SHELLS.append({"shell_environment": 2048, "dos_version": "6.22"})


class Block:
    """An ENVDUMP file: header, environment block, next header."""

    def __init__(self, data):
        self.header = data[:16]
        self.size = (data[3] | data[4] << 8) * 16
        self.data = data[16:16 + self.size]
        self.next_header = data[16 + self.size:]

    def end(self):
        """Offset of the terminator."""
        at = 0
        while self.data[at] != 0:
            at = self.data.index(0, at) + 1
        return at

    def entries(self):
        return [e.decode("cp437") for e in self.data[:self.end()].split(b"\0")[:-1]]


def chain(data):
    """An MCBWALK file as a list of (header segment, 16 header bytes)."""
    return [(struct.unpack("<H", data[at:at + 2])[0], data[at + 2:at + 18])
            for at in range(0, len(data), 18)]


def fillers(total):
    """SET lines whose entries take exactly `total` bytes with their NULs."""
    lines = []
    k = 0
    while total > 0:
        length = min(total, 100)
        if total - length in (1, 2, 3):   # leave room for a last "Fk=x"
            length -= 4
        name = "F%d=" % k
        lines.append("SET %s%s" % (name, "x" * (length - 1 - len(name))))
        total -= length
        k += 1
    return lines


class EnvironmentInDosbox(unittest.TestCase):

    def test_replaced_variable_moves_to_the_end(self):
        # The shell's own entries come first: PATH and COMSPEC under
        # DOSBox 0.74, a longer PATH, COMSPEC and PROMPT under DOSBox-X.
        run = dosbox.run("@ECHO OFF\nSET > B.TXT\nSET A=1\nSET RESULT=old\nSET B=2\n"
                         "ZOLV CALC 40 + 2\nSET > S.TXT\n")
        base = run.lines("B.TXT")[:-1]
        self.assertIn("COMSPEC=Z:\\COMMAND.COM", base)
        self.assertEqual(run.lines("S.TXT"), base + ["A=1", "B=2", "RESULT=42", ""])

    def test_shell_environment_in_the_memory_chain(self):
        # ZOLV finds the shell's block through the parent chain. Under
        # DOSBox-X the block is one of the memory chain's, owned by the
        # shell and named COMMAND, like the shell's own; DOSBox 0.74 keeps
        # the shell and its block below the first block of the chain,
        # unnamed.
        run = dosbox.run("@ECHO OFF\nMCBWALK W.BIN\nZOLV CALC 6 * 7\nENVDUMP E.BIN\n",
                         programs=["mcbwalk", "envdump"])
        blocks, block = chain(run.bytes("W.BIN")), Block(run.bytes("E.BIN"))
        self.assertEqual(block.entries()[-1], "RESULT=42")
        self.assertEqual(blocks[-1][1][0:1], b"Z")
        at = [i for i, (_, header) in enumerate(blocks) if header == block.header]
        if dosbox.PLATFORM == dosbox.DOSBOX_X:
            self.assertEqual(len(at), 1, blocks)
            self.assertEqual(blocks[at[0] + 1][1], block.next_header)
            self.assertEqual(block.header[8:16], b"COMMAND\0")
            owner = block.header[1:3]
            shell = [header for segment, header in blocks
                     if segment + 1 == struct.unpack("<H", owner)[0]]
            self.assertEqual(len(shell), 1, blocks)
            self.assertEqual((shell[0][1:3], shell[0][8:16]), (owner, b"COMMAND\0"))
        else:
            self.assertEqual(at, [])
            self.assertEqual(block.header[8:16], bytes(8))
            self.assertLess(struct.unpack("<H", block.header[1:3])[0], blocks[0][0])

    def test_batch_file_under_a_secondary_shell(self):
        # COMMAND /C runs D.BAT in a shell of its own; RESULT must reach
        # that shell's environment, which D.BAT reads, and not the first
        # shell's.
        run = dosbox.run("@ECHO OFF\nCOMMAND /C D.BAT\nECHO [%RESULT%]> P.TXT\n",
                         files={"D.BAT": "@ECHO OFF\r\nZOLV CALC 7 * 6\r\nECHO [%RESULT%]> R.TXT\r\n"})
        self.assertEqual(run.text("R.TXT"), "[42]\r\n")
        self.assertEqual(run.text("P.TXT"), "[]\r\n")

    def test_room_rule(self):
        for shell in SHELLS:
            self.room_rule(shell)

    def room_rule(self, shell):
        # The shell's block: measure its size and what it holds first.
        base = Block(dosbox.run("@ECHO OFF\nENVDUMP E.BIN\n", programs=["envdump"],
                                **shell).bytes("E.BIN"))
        self.assertEqual(base.header[0:1], b"M")
        if shell:
            self.assertEqual(base.size, shell["shell_environment"])
        size, start = base.size, base.end()
        entry = len("RESULT=42")
        # Exactly full: terminator at the block's last byte. One more
        # filler byte and the entry is refused.
        for extra, added in ((0, True), (1, False)):
            with self.subTest(shell=shell, extra=extra):
                fill = size - 2 - entry - start + extra
                batch = ["@ECHO OFF"] + fillers(fill) + [
                    "ENVDUMP B.BIN", "ZOLV CALC 6 * 7", "ENVDUMP A.BIN", "ECHO [%RESULT%]> R.TXT",
                    "VER"]
                run = dosbox.run("\n".join(batch) + "\n", programs=["envdump"], **shell)
                before, after = Block(run.bytes("B.BIN")), Block(run.bytes("A.BIN"))
                if "dos_version" in shell:
                    self.assertIn("DOS version %s." % shell["dos_version"], run.log)
                self.assertEqual(before.end(), size - 2 - entry + extra)
                self.assertEqual(after.header, before.header)
                self.assertEqual(after.next_header, before.next_header)
                if added:
                    self.assertEqual(after.entries(), before.entries() + ["RESULT=42"])
                    self.assertEqual(after.end(), size - 1)
                    self.assertEqual(run.text("R.TXT"), "[42]\r\n")
                else:
                    self.assertEqual(after.data, before.data)
                    self.assertEqual(run.text("R.TXT"), "[]\r\n")

    def test_full_environment_loses_the_old_value(self):
        # RESULT=old is removed first; the new, longer entry then does not
        # fit, so the variable ends up unset and the rest is unchanged.
        base = Block(dosbox.run("@ECHO OFF\nENVDUMP E.BIN\n", programs=["envdump"]).bytes("E.BIN"))
        size, start = base.size, base.end()
        # Three bytes spare after RESULT=old (DOSBox's SET wants some);
        # RESULT=2000000000 needs six more than removing the old one frees.
        fill = size - start - len("RESULT=old") - 1 - 2 - 3
        batch = ["@ECHO OFF"] + fillers(fill) + [
            "SET RESULT=old", "ENVDUMP B.BIN", "ZOLV CALC 1000000000 + 1000000000",
            "ENVDUMP A.BIN", "ECHO [%RESULT%]> R.TXT"]
        run = dosbox.run("\n".join(batch) + "\n", programs=["envdump"])
        before, after = Block(run.bytes("B.BIN")), Block(run.bytes("A.BIN"))
        self.assertEqual(before.entries()[-1], "RESULT=old")
        self.assertEqual(after.entries(), before.entries()[:-1])
        self.assertEqual(run.text("R.TXT"), "[]\r\n")
        self.assertEqual(after.next_header, before.next_header)


if __name__ == "__main__":
    unittest.main()
