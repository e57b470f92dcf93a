"""The distribution archive: what a DOS user unpacks and reads."""

import pathlib
import unittest
import zipfile

import demo
import dosbox

ROOT = pathlib.Path(__file__).resolve().parents[2]
ARCHIVE = dosbox.BUILD / "zolv.zip"
TEXTS = ["ZOLV.TXT", "DEMO.BAT", "FILE_ID.DIZ"]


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


if __name__ == "__main__":
    unittest.main()
