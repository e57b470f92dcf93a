"""The distribution archives: what a DOS user unpacks and reads, and the
FreeDOS package that FreeDOS's package tools install."""

import pathlib
import re
import unittest
import zipfile

import demo
import dosbox

ROOT = pathlib.Path(__file__).resolve().parents[2]
ARCHIVE = dosbox.BUILD / "zolv.zip"
TEXTS = ["ZOLV.TXT", "DEMO.BAT", "FILE_ID.DIZ"]
PACKAGE = dosbox.BUILD / "freedos" / "zolv.zip"
PACKAGE_FILES = {"APPINFO/ZOLV.LSM": None, "BIN/ZOLV.COM": "ZOLV.COM",
                 "DOC/ZOLV/ZOLV.TXT": "ZOLV.TXT", "DOC/ZOLV/DEMO.BAT": "DEMO.BAT"}
LSM_FIELDS = ["Title", "Version", "Entered-date", "Description", "Keywords", "Author",
              "Maintained-by", "Platforms", "Copying-policy"]


class Distribution(unittest.TestCase):

    def setUp(self):
        self.zip = zipfile.ZipFile(ARCHIVE)

    def test_contents(self):
        self.assertEqual(sorted(self.zip.namelist()), sorted(["ZOLV.COM"] + TEXTS))
        self.assertEqual(self.zip.read("ZOLV.COM"), dosbox.ZOLV.read_bytes())

    def test_texts_are_dos_texts(self):
        # CR LF line ends only, code page 437, and the customary widths.
        widths = {"ZOLV.TXT": 78, "DEMO.BAT": 200, "FILE_ID.DIZ": 45}
        for name in TEXTS:
            with self.subTest(name=name):
                data = self.zip.read(name)
                self.assertNotIn(b"\t", data)
                self.assertEqual(data.count(b"\n"), data.count(b"\r\n"))
                self.assertEqual(data.count(b"\r"), data.count(b"\r\n"))
                self.assertTrue(data.endswith(b"\r\n"))
                text = data.decode("cp437")
                for number, line in enumerate(text.split("\r\n"), 1):
                    self.assertLessEqual(len(line), widths[name], "line %d" % number)
        self.assertLessEqual(self.zip.read("FILE_ID.DIZ").count(b"\r\n"), 10)

    def test_demo_runs_from_the_unpacked_archive(self):
        # Headless, the demo's answers are typed by SENDKEY; it ends on its
        # goodbye screen and leaves no variable of its own behind.
        files = {name: self.zip.read(name) for name in TEXTS}
        run = dosbox.run("@ECHO OFF\nSET > B.TXT\nCALL DEMO.BAT %s\nSCRDUMP S.DMP\nSET > A.TXT\n"
                         % demo.ANSWERS, files=files, programs=["scrdump"], timeout=120)
        screen = dosbox.Screen(run.bytes("S.DMP")).text()
        self.assertIn("Goodbye, Ada!", screen)
        self.assertEqual(run.text("A.TXT"), run.text("B.TXT"))


class FreeDosPackage(unittest.TestCase):

    def setUp(self):
        self.zip = zipfile.ZipFile(PACKAGE)
        self.files = [n for n in self.zip.namelist() if not n.endswith("/")]

    def lsm(self):
        data = self.zip.read("APPINFO/ZOLV.LSM")
        self.assertEqual(data.count(b"\n"), data.count(b"\r\n"))
        lines = data.decode("ascii").split("\r\n")
        self.assertEqual((lines[0], lines[-2:]), ("Begin3", ["End", ""]))
        fields = [tuple(part.strip() for part in line.split(":", 1)) for line in lines[1:-2]]
        self.assertEqual([name for name, _ in fields], LSM_FIELDS)
        return dict(fields)

    def test_layout(self):
        # The same program, manual and demo as the plain archive.
        self.assertEqual(sorted(self.files), sorted(PACKAGE_FILES))
        plain = zipfile.ZipFile(ARCHIVE)
        for name, same in PACKAGE_FILES.items():
            if same:
                self.assertEqual(self.zip.read(name), plain.read(same), name)

    def test_description_agrees_with_the_archive_program_and_manual(self):
        # Version and one-line description: FILE_ID.DIZ's first line, the
        # LSM, the usage screen's title and the manual's title.
        lsm = self.lsm()
        self.assertRegex(lsm["Entered-date"], r"^\d{4}-\d{2}-\d{2}$")
        self.assertRegex(lsm["Version"], r"^\d+\.\d+$")
        title = "ZOLV %s - %s" % (lsm["Version"], lsm["Description"])
        diz = zipfile.ZipFile(ARCHIVE).read("FILE_ID.DIZ").decode("cp437")
        self.assertEqual(diz.split("\r\n")[0], title)
        manual = self.zip.read("DOC/ZOLV/ZOLV.TXT").decode("cp437")
        self.assertTrue(manual.startswith(title + " "), manual[:80])
        run = dosbox.run("ZOLV > U.TXT\n")
        self.assertIn(title.encode("cp437") + b"\n\r", run.bytes("U.TXT"))

    def test_installed_where_bin_is_on_the_path(self):
        # Unpacked as the package tools do, into the DOS directory, with
        # its BIN on the PATH and no other ZOLV.COM around; ZOLV and the
        # demo run from another directory.
        files = {"FDOS/" + name: self.zip.read(name) for name in self.files}
        run = dosbox.run("\n".join([
            "@ECHO OFF", "DEL C:\\ZOLV.COM", "SET DOSDIR=C:\\FDOS", "PATH %DOSDIR%\\BIN;%PATH%",
            "MD WORK", "CD WORK", "ZOLV CALC 1 + 1", "ECHO %RESULT%> C:\\R.TXT",
            "CALL %DOSDIR%\\DOC\\ZOLV\\DEMO.BAT " + demo.ANSWERS,
            "C:\\SCRDUMP C:\\S.DMP"]) + "\n", files=files, programs=["scrdump"], timeout=120)
        self.assertEqual(run.text("R.TXT"), "2\r\n")
        self.assertIn("Goodbye, Ada!", dosbox.Screen(run.bytes("S.DMP")).text())
        self.assertFalse(run.exists("ZOLV.COM"))


if __name__ == "__main__":
    unittest.main()
