"""STATUS in DOSBox: the variables against what DOSBox itself reports."""

import datetime
import re
import unittest

import dosbox

# Files the batch files search, with their sizes.
DATA = {
    "DATA/A.BIN": b"a" * 1000,
    "DATA/B.BIN": b"b" * 2345,
    "DATA/C.TXT": b"c" * 7,
    "DATA/SUB/D.BIN": b"d" * 50,
    "GAMES/OLD/X.TXT": b"x",
}

NAMES = ["DIR", "DISK", "DISKSPACE", "DOM", "DOW", "EMMFREE", "EMMSTATUS",
         "FILESIZE", "HOUR", "KEY", "MINUTE", "MONTH", "RESULT", "SECOND",
         "STRING", "YEAR"]

DAYS = ["MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY",
        "SUNDAY"]   # in the order of Python's weekday()


def variables(text):
    """SET's output as a list of (name, value), in order."""
    return [tuple(line.split("=", 1)) for line in text.split("\r\n") if "=" in line]


class StatusInDosbox(unittest.TestCase):

    def test_directory_drive_and_file_totals(self):
        # (directory to run in, option and parameter, expected value)
        cases = [
            ("\\", "dir", "\\\\"),
            ("\\GAMES", "dir", "\\GAMES\\"),
            ("\\GAMES\\OLD", "DIR", "\\GAMES\\OLD\\"),
            ("\\", "disk", "C:"),
            ("\\", "filesize DATA\\*.BIN", "3345"),
            ("\\", "filesize DATA", "3352"),
            ("\\", "filesize data\\", "3352"),
            ("\\", "filesize \\DATA\\B.BIN", "2345"),
            ("\\DATA", "filesize", "3352"),
            ("\\DATA", "filesize ..\\DATA\\*.TXT", "7"),
            ("\\DATA\\SUB", "filesize", "50"),
            ("\\", "filesize DATA\\*.XYZ", "0"),
            ("\\", "filesize NOTHING", "0"),
        ]
        lines = []
        for i, (where, option, _) in enumerate(cases):
            variable = option.split()[0].upper()
            lines += ["CD %s" % where, "SET %s=old" % variable,
                      "C:\\ZOLV STATUS %s > C:\\O%d.TXT" % (option, i),
                      "ECHO [%%%s%%]> C:\\R%d.TXT" % (variable, i)]
        run = dosbox.run("\n".join(lines) + "\n", files=DATA)
        for i, (where, option, expected) in enumerate(cases):
            with self.subTest(where=where, option=option):
                self.assertEqual(run.text("R%d.TXT" % i), "[%s]\r\n" % expected)
                self.assertEqual(run.bytes("O%d.TXT" % i), b"")

    def test_free_space_as_dosbox_reports_it(self):
        batch = ("DIR > DIR.TXT\n"
                 "ZOLV STATUS diskspace\nECHO [%DISKSPACE%]> R0.TXT\n"
                 "ZOLV STATUS diskspace c:\nECHO [%DISKSPACE%]> R1.TXT\n"
                 "ZOLV STATUS diskspace C:\\\nECHO [%DISKSPACE%]> R2.TXT\n"
                 "ZOLV STATUS diskspace q:\nECHO [%DISKSPACE%]> R3.TXT\n")
        run = dosbox.run(batch, mount_options="-freesize 20")
        free = re.search(r"([\d,]+) Bytes free", run.text("DIR.TXT"))
        self.assertIsNotNone(free, run.text("DIR.TXT"))
        expected = free.group(1).replace(",", "")
        for name in ("R0.TXT", "R1.TXT", "R2.TXT"):
            self.assertEqual(run.text(name), "[%s]\r\n" % expected)
        self.assertEqual(run.text("R3.TXT"), "[0]\r\n")

    @unittest.skipIf(dosbox.PLATFORM == dosbox.DOSBOX_X,
                     "DOSBox-X reports at most 2,013,265,920 bytes free (measured with "
                     "-freesize 4000), within DOS's limits")
    def test_free_space_beyond_two_gigabytes_stays_unsigned(self):
        # DOSBox 0.74 reports more than DOS's limits allow for a large drive.
        run = dosbox.run("ZOLV STATUS diskspace\nECHO %DISKSPACE%> R.TXT\n",
                         mount_options="-freesize 4000")
        value = run.text("R.TXT").strip()
        self.assertRegex(value, r"^\d+$")
        self.assertGreater(int(value), 2 ** 31)
        self.assertLess(int(value), 2 ** 32)

    def test_expanded_memory(self):
        batch = ("ZOLV STATUS emmstatus\nZOLV STATUS emmfree\n"
                 "ECHO %EMMSTATUS% %EMMFREE%> R.TXT\n")
        status, free = dosbox.run(batch, ems=True).text("R.TXT").split()
        self.assertEqual(status, "T")
        self.assertGreater(int(free), 0)
        self.assertEqual(int(free) % 16384, 0)
        self.assertEqual(dosbox.run(batch, ems=False).text("R.TXT"), "F 0\r\n")

    def test_date_and_time_follow_the_host_clock(self):
        # DOSBox-X keeps the host's time of day but not its date (measured
        # on 2026-12-24: DOS's date was 07/24/1998), so there the date is
        # checked against its own DATE command, read from the console
        # (DATE crashed 4% of DOSBox-X's sessions on the console and 13%
        # redirected; a crashed session is run again).
        x = dosbox.PLATFORM == dosbox.DOSBOX_X
        batch = ("DATE\n" if x else "") + "ZOLV STATUS all > O.TXT\nSET > ENV.TXT\n"
        before = datetime.datetime.now().replace(microsecond=0)
        run = dosbox.run(batch)
        after = datetime.datetime.now()
        values = dict(variables(run.text("ENV.TXT")))
        self.assertEqual(run.bytes("O.TXT"), b"")
        for name in ("DOM", "MONTH", "YEAR", "HOUR", "MINUTE", "SECOND"):
            self.assertRegex(values[name], r"^(0|[1-9]\d*)$", name)
        seen = datetime.datetime(int(values["YEAR"]), int(values["MONTH"]),
                                 int(values["DOM"]), int(values["HOUR"]),
                                 int(values["MINUTE"]), int(values["SECOND"]))
        if x:
            date = re.search(r"Current date: \w+ (\d\d)/(\d\d)/(\d{4})", run.log)
            self.assertIsNotNone(date, run.log)
            month, day, year = (int(g) for g in date.groups())
            self.assertEqual((seen.year, seen.month, seen.day), (year, month, day))
            seen = datetime.datetime.combine(before.date(), seen.time())
        window = datetime.timedelta(seconds=3)
        self.assertTrue(before - window <= seen <= after + window,
                        "%s not within %s .. %s" % (seen, before, after))
        self.assertEqual(values["DOW"], DAYS[datetime.date(int(values["YEAR"]), int(values["MONTH"]),
                                                           int(values["DOM"])).weekday()])

    def test_date_and_time_as_dos_keeps_them(self):
        # SETCLOCK sets Thursday 31 December 2026, 21:43:05: each field
        # differs from the others, so a field read from another's register
        # shows whatever the day. The seconds run on while DOSBox works, and
        # DOSBox-X reads 21:43:05.00 back as 21:43:04.99.
        run = dosbox.run("SETCLOCK\nZOLV STATUS all > O.TXT\nSET > ENV.TXT\n",
                         programs=("SETCLOCK",))
        values = dict(variables(run.text("ENV.TXT")))
        self.assertEqual(run.bytes("O.TXT"), b"")
        self.assertEqual({name: values[name] for name in ("DOM", "MONTH", "YEAR", "DOW",
                                                          "HOUR", "MINUTE")},
                         {"DOM": "31", "MONTH": "12", "YEAR": "2026", "DOW": "THURSDAY",
                          "HOUR": "21", "MINUTE": "43"})
        self.assertIn(values["SECOND"], ("4", "5", "6", "7", "8"))

    def test_clear_removes_the_sixteen_names_only(self):
        kept = [("DIRS", "keep"), ("KEYS", "keep"), ("XYEAR", "keep"),
                ("STRINGS", "keep")]
        lines = ["SET %s=%s" % (n, v) for n, v in kept[:2]]
        lines += ["SET %s=%d" % (n, i) for i, n in enumerate(NAMES)]
        lines += ["SET %s=%s" % (n, v) for n, v in kept[2:]]
        lines += ["SET > BEFORE.TXT", "ZOLV STATUS clear > O.TXT", "SET > AFTER.TXT"]
        run = dosbox.run("\n".join(lines) + "\n")
        before = variables(run.text("BEFORE.TXT"))
        self.assertEqual([n for n, _ in before if n in NAMES], NAMES)
        expected = [(n, v) for n, v in before if n not in NAMES]
        self.assertEqual(variables(run.text("AFTER.TXT")), expected)
        self.assertEqual(run.bytes("O.TXT"), b"")


if __name__ == "__main__":
    unittest.main()
