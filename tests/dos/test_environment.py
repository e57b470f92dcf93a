"""Variables in the command processor's environment, read back by the
batch file and from the block itself (ENVDUMP)."""

import unittest

import dosbox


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
        run = dosbox.run("@ECHO OFF\nSET A=1\nSET RESULT=old\nSET B=2\n"
                         "ZOLV CALC 40 + 2\nSET > S.TXT\n")
        self.assertEqual(run.lines("S.TXT"),
                         ["PATH=Z:\\", "COMSPEC=Z:\\COMMAND.COM", "A=1", "B=2", "RESULT=42", ""])

    def test_batch_file_under_a_secondary_shell(self):
        # COMMAND /C runs D.BAT in a shell of its own; RESULT must reach
        # that shell's environment, which D.BAT reads, and not the first
        # shell's.
        run = dosbox.run("@ECHO OFF\nCOMMAND /C D.BAT\nECHO [%RESULT%]> P.TXT\n",
                         files={"D.BAT": "@ECHO OFF\r\nZOLV CALC 7 * 6\r\nECHO [%RESULT%]> R.TXT\r\n"})
        self.assertEqual(run.text("R.TXT"), "[42]\r\n")
        self.assertEqual(run.text("P.TXT"), "[]\r\n")

    def test_room_rule(self):
        # The shell's block: measure its size and what it holds first.
        base = Block(dosbox.run("@ECHO OFF\nENVDUMP E.BIN\n", programs=["envdump"]).bytes("E.BIN"))
        self.assertEqual(base.header[0:1], b"M")
        size, start = base.size, base.end()
        entry = len("RESULT=42")
        # Exactly full: terminator at the block's last byte. One more
        # filler byte and the entry is refused.
        for extra, added in ((0, True), (1, False)):
            with self.subTest(extra=extra):
                fill = size - 2 - entry - start + extra
                batch = ["@ECHO OFF"] + fillers(fill) + [
                    "ENVDUMP B.BIN", "ZOLV CALC 6 * 7", "ENVDUMP A.BIN", "ECHO [%RESULT%]> R.TXT"]
                run = dosbox.run("\n".join(batch) + "\n", programs=["envdump"])
                before, after = Block(run.bytes("B.BIN")), Block(run.bytes("A.BIN"))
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
