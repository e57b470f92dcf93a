"""The frame in DOSBox: usage screen, dispatch, splitting, SAY, LOCATE."""

import unittest

import dosbox

USAGE = (b"\x1b[2J"
         b"ZOLV 1.0 - tools for DOS batch files\n\r\n\r"
         b"USAGE: ZOLV [action] {options}\n\r\n\r"
         b"ACTIONS:              OPTIONS\n\r\n\r"
         b"BOX                   {top} {left} {rows} {columns} {type}\n\r"
         b"CALC                  {value} {operator} {value}\n\r"
         b"CHOOSE                {variable} {keys} {seconds} {default} {message}\n\r"
         b"COLOR                 {attribute} {forground} on {background} {clear}\n\r"
         b"GETKEY                {variable} {message}\n\r"
         b"GETSTRING             {variable} {message}\n\r"
         b"HOLD                  {duration} {message}\n\r"
         b"LOCATE                {row} {column}\n\r"
         b"SAY                   {message}\n\r"
         b"SENDKEY               {keys} {program}\n\r"
         b"STATUS                {dir} {disk} {diskspace} {dom} {dow} {emmfree}\n\r"
         b"                      {emmstatus} {filesize} {hour} {minute} {month}\n\r"
         b"                      {second} {year} {filecount} {all} {clear}\n\r\n\r"
         b"Please see the documentation for further information.\n\r"
         b"Thanks for using ZOLV!\n\r")



def usage_naming(line):
    """The usage screen with a mistake's line right after the clear."""
    return USAGE[:4] + b"ZOLV: " + line + b"\n\r" + USAGE[4:]


# (command line after ZOLV, bytes written to standard output)
OUTPUT_CASES = [
    ("", USAGE),
    (",,;", USAGE),
    ("help", usage_naming(b"unknown action help")),
    ("get", usage_naming(b"unknown action get")),
    ("sayx", usage_naming(b"unknown action sayx")),
    ("COLOUR bright red", usage_naming(b"unknown action COLOUR")),
    ("COLOR bright rde", usage_naming(b"COLOR does not know the word rde")),
    ("COLOR reverse", usage_naming(b"COLOR needs a colour")),
    ("BOX 1 1 5 5 01", usage_naming(b"BOX does not know the word 01")),
    ("BOX 1 1 5 5", usage_naming(b"BOX needs a type")),
    ("SENDKEY", usage_naming(b"SENDKEY needs keys")),
    ("SENDKEY EDIT", usage_naming(b"SENDKEY needs a program")),
    ("Say x", b"x"),
    ("SAY x", b"x"),
    ('"say" x', b"x"),
    ("SAY Hello World", b"HelloWorld"),
    ("SAY Hello, World", b"HelloWorld"),
    ('SAY "Hello, world"', b"Hello, world"),
    ("SAY a,b;c\td", b"abcd"),
    ("SAY 'it\"s'", b'it"s'),
    ("SAY \"it's\"", b"it's"),
    ('SAY "ab"cd', b"abcd"),
    ('SAY ab"cd ef"', b'ab"cdef"'),
    ('SAY a "" b', b"a"),
    ('SAY "a b" c', b"a bc"),
    ('SAY "open to the end', b"open to the end"),
    ("SAY \\#[2J", b"\x1b[2J"),
    ("SAY \\\\27\\\\91 \\\\300 \\\\2727 \\\\x \\x end\\",
     b"\x1b[\x2c\xa7\\\\x\\xend\\"),
    ("SAY \\\\\\#", b"\\\\\x1b"),
    ("SAY done\\\\13\\\\10", b"done\r\n"),
    ("LOCATE 10 20", b"\x1b[10;20H"),
    ("LOCATE 010 +5", b"\x1b[10;5H"),
    ("LOCATE 5", b"\x1b[5;0H"),
    ("LOCATE", b"\x1b[0;0H"),
    ("LOCATE x y", b"\x1b[0;0H"),
    ("LOCATE -2147483648 4294967295", b"\x1b[-2147483648;-1H"),
]


class FrameInDosbox(unittest.TestCase):

    def test_output_bytes(self):
        # The redirection stands before the arguments: DOSBox's shell does
        # not see one that follows an unpaired quote.
        batch = ["@ECHO OFF"]
        for i, (args, _) in enumerate(OUTPUT_CASES):
            batch.append("ZOLV >O%d.TXT %s" % (i, args))
        run = dosbox.run("\n".join(batch) + "\n")
        for i, (args, expected) in enumerate(OUTPUT_CASES):
            with self.subTest(args=args):
                self.assertEqual(run.bytes("O%d.TXT" % i), expected)

    def test_usage_screen_on_the_console(self):
        # With an ANSI console the erase sequence clears the screen and
        # the summary starts at the top left; a mistake's line comes
        # first, where it stays in view.
        for args, first in (("", ""), (" COLOUR", "ZOLV: unknown action COLOUR")):
            with self.subTest(args=args):
                run = dosbox.run("@ECHO OFF\nECHO noise\nZOLV%s\nSCRDUMP S.DMP\n" % args,
                                 programs=["scrdump"])
                screen = dosbox.Screen(run.bytes("S.DMP"))
                top = 2 if first else 1
                if first:
                    self.assertEqual(screen.row_text(1).rstrip(), first)
                self.assertEqual(screen.row_text(top).rstrip(),
                                 "ZOLV 1.0 - tools for DOS batch files")
                self.assertEqual(screen.row_text(top + 2).rstrip(),
                                 "USAGE: ZOLV [action] {options}")
                self.assertEqual(screen.row_text(top + 21).rstrip(), "Thanks for using ZOLV!")
                self.assertEqual(screen.cursor, (top + 21, 0))

    def test_locate_moves_the_cursor(self):
        run = dosbox.run("@ECHO OFF\nCLS\nZOLV LOCATE 10 20\nZOLV SAY x\nSCRDUMP S.DMP\n",
                         programs=["scrdump"])
        screen = dosbox.Screen(run.bytes("S.DMP"))
        self.assertEqual(chr(screen.char(10, 20)), "x")

    def test_tails_whose_length_byte_and_cr_disagree(self):
        # TAILRUN runs ZOLV with tails as some command processors hand
        # them over: length 7Fh with the CR after the real text and stale
        # text behind it, length 0 with text, and no CR at all. ZOLV reads
        # each up to its CR (without one, 126 characters), and its image
        # after the tail is the file's still when it ends.
        run = dosbox.run("TAILRUN R.BIN > O.TXT\nECHO [%RESULT%]> V.TXT\n", programs=["tailrun"])
        self.assertEqual(run.bytes("R.BIN"), b"\x01\x01\x01")
        self.assertEqual(run.bytes("O.TXT"), b"open to the end" + b"y" * 122)
        self.assertEqual(run.text("V.TXT"), "[42]\r\n")


if __name__ == "__main__":
    unittest.main()
