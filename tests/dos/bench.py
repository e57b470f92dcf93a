"""The figures of ZOLV.COM, measured side by side in one run.

- size of ZOLV.COM and of the memory block its start-up keeps;
- conventional memory a child gets under SENDKEY against the same child
  started directly (DOSBox's MEM, and FREEMEM for the exact bytes), for
  a one-key text and 100 keys;
- the cost of one call of each action in DOSBox at a fixed cycle count,
  over CALLS identical lines of one batch file, next to the same lines
  calling NOP.COM (the floor: loading any program) and DOSBox's own ECHO
  and SET, and each as a ratio to the floor.

DOSBox runs its shell, the program loader and file access natively, so
the BIOS tick count (emulated time) sees only the instructions a program
executes: loading NOP costs no tick at all. The cost of a call is
therefore measured as the wall-clock time of the DOSBox run, less that of
an empty run, with the emulated CPU held at a fixed speed; the BIOS ticks
are shown beside it.

The console without an ANSI driver is measured the same way in DOSBox-X,
with its driver and without (ansi.sys), output to the screen; `--console`
prints only that part.

Run through scripts/bench.sh, which builds first."""

import pathlib
import re
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import dosbox  # noqa: E402

CALLS = 1000
CYCLES = "fixed 20000"

# (label, the line repeated, programs it needs, target in ms per call)
ACTIONS = [
    ("NOP.COM (floor)", "NOP", [], None),
    ("ECHO (internal)", "ECHO x> NUL", [], None),
    ("SET (internal)", "SET X=1", [], None),
    ("ZOLV SAY", "ZOLV SAY Hello, World> NUL", [], 0.2),
    ("ZOLV LOCATE", "ZOLV LOCATE 10 20> NUL", [], 0.2),
    ("ZOLV CALC", "ZOLV CALC 7 * 6", [], 0.2),
    ("ZOLV BOX 1 1 24 79 1", "ZOLV BOX 1 1 24 79 1> NUL", [], 0.8),
    ("ZOLV COLOR", "ZOLV COLOR bright yellow on blue> NUL", [], 0.2),
    ("ZOLV STATUS all", "ZOLV STATUS all", [], 0.5),
    ("ZOLV (the usage screen)", "ZOLV> NUL", [], 0.4),
    ("ZOLV GETKEY (pushed key)", "PUSHKEYS 121\nZOLV GETKEY", ["pushkeys"], 0.2),
    # PUSHKEYS takes hexadecimal key words: 1579h is y, one of CHOOSE's keys.
    ("ZOLV CHOOSE (pushed key)", "PUSHKEYS 1579\nZOLV CHOOSE A YN 5 N> NUL", ["pushkeys"], 0.2),
    ("PUSHKEYS alone", "PUSHKEYS 121\nNOP", ["pushkeys"], None),
    ("ZOLV SENDKEY x NOP", "ZOLV SENDKEY x NOP", [], 0.2),
]
SIZE_TARGET = 9728      # bytes
HELD_TARGET = 768       # bytes held while a child runs, for one key
HELD_MOONSHOT = 640
SIZE_MOONSHOT = 8192

# The console without an ANSI driver against the same DOS with its
# driver: DOSBox-X with ansi.sys off and on, output to the screen, each
# call at most CONSOLE_TARGET times the time with the driver. Sessions of
# the usage screen through DOSBox-X's driver crash its WebAssembly build
# now and then, the more the longer they are: they are kept short.
CONSOLE_CYCLES = "fixed 20000"
CONSOLE_TARGET = 1.15
# (label, the line repeated, calls in one session: enough that the
# start of DOSBox-X, which varies by some 100 ms, moves a call little)
CONSOLE_ACTIONS = [
    ("ZOLV BOX 1 1 24 79 1", "ZOLV BOX 1 1 24 79 1", 3000),
    ("ZOLV (the usage screen)", "ZOLV", 100),
]


def ticks(run, name):
    data = run.bytes(name)
    return int.from_bytes(data[:4], "little")


def one_loop(line, needs, repeat=3):
    """Median wall-clock seconds and BIOS ticks of CALLS lines."""
    import statistics
    import time
    batch = "@ECHO OFF\nTICKS B.BIN\n" + (line + "\n") * CALLS + "TICKS A.BIN\n"
    seconds, tick_counts = [], []
    for _ in range(repeat):
        start = time.monotonic()
        run = dosbox.run(batch, programs=sorted({"ticks", "nop"} | set(needs)),
                         cycles=CYCLES, timeout=1800)
        seconds.append(time.monotonic() - start)
        tick_counts.append(ticks(run, "A.BIN") - ticks(run, "B.BIN"))
    return statistics.median(seconds), statistics.median(tick_counts)


def console_loop(line, calls, ansi, repeat=5):
    """Least wall-clock seconds of `calls` lines in DOSBox-X, over
    `repeat` sessions that did not crash (a crashed one is run again, and
    its time is not counted)."""
    import time
    batch = "@ECHO OFF\n" + (line + "\n") * calls
    seconds = []
    attempts = dosbox.ATTEMPTS
    dosbox.ATTEMPTS = 1
    try:
        for _ in range(repeat * 4):
            start = time.monotonic()
            try:
                dosbox.run(batch, platform=dosbox.DOSBOX_X, ansi=ansi, cycles=CONSOLE_CYCLES,
                           timeout=1800)
            except AssertionError:
                continue
            seconds.append(time.monotonic() - start)
            if len(seconds) == repeat:
                break
    finally:
        dosbox.ATTEMPTS = attempts
    if not seconds:
        raise AssertionError("DOSBox-X crashed in every session of: " + line)
    return min(seconds)


def console_timing():
    """ms per call beyond loading, with the driver and without, for each
    of CONSOLE_ACTIONS; the two sessions of a figure run one after the
    other, so that both see the same load of the machine."""
    results = []
    for _, line, calls in CONSOLE_ACTIONS:
        results.append([(console_loop(line, calls, ansi) - console_loop("REM", calls, ansi)) / calls
                        for ansi in (True, False)])
    return results


def instructions(line, *options):
    """The instructions ZOLV.COM itself runs for `line` on the fake
    machine (tests/bench/zolv_cost), or None without that build."""
    cost = dosbox.BUILD / "tests" / "zolv_cost"
    if not cost.exists():
        return None
    # A line that needs keys pushed first, or a program to start, which
    # the fake machine has not, is not counted.
    if not line.startswith("ZOLV") or "SENDKEY" in line:
        return None
    words = line.split(">")[0].split()[1:]
    done = subprocess.run([str(cost), *options, *words], capture_output=True, text=True)
    return int(done.stdout) if done.returncode == 0 else None


def print_console(results):
    print("The screen without an ANSI driver: DOSBox-X, cycles=%s, to the screen, least of 5"
          % CONSOLE_CYCLES)
    print("(instructions: ZOLV's own on the fake machine, which moves no figure of DOS's own)")
    print()
    print("%-26s %10s %10s %7s %12s %14s" % ("call", "driver, ms", "none, ms", "ratio", "target",
                                          "instructions"))
    for (label, line, _), (driver, none) in zip(CONSOLE_ACTIONS, results):
        ratio = none / driver
        counts = [instructions(line, "--console", *driver_option)
                  for driver_option in ([], ["--no-driver"])]
        shown = "%d / %d" % tuple(counts) if None not in counts else ""
        print("%-26s %10.3f %10.3f %7.2f %12s %14s" % (
            label, driver * 1000, none * 1000, ratio,
            "<= %.2f %s" % (CONSOLE_TARGET, verdict(ratio <= CONSOLE_TARGET)), shown))


def timing():
    empty, _ = one_loop("REM", [])
    results = []
    for _, line, needs, _ in ACTIONS:
        seconds, tick_count = one_loop(line, needs)
        results.append(((seconds - empty) / CALLS, tick_count))
    return results


def memory():
    free = re.compile(r"(\d+) Kb free conventional memory")
    run = dosbox.run("@ECHO OFF\nMEM > M1.TXT\nZOLV SENDKEY x MEM > M2.TXT\n"
                     "FREEMEM F1.TXT\nZOLV SENDKEY x FREEMEM F2.TXT\n"
                     "ZOLV SENDKEY %s FREEMEM F3.TXT\n" % ("k" * 100),
                     programs=["freemem"])
    mem = [int(free.search(run.text(n)).group(1)) if free.search(run.text(n)) else None
           for n in ("M1.TXT", "M2.TXT")]
    exact = [int(run.text(n).strip() or 0) if run.exists(n) else None
             for n in ("F1.TXT", "F2.TXT", "F3.TXT")]
    return mem, exact


def image():
    com = dosbox.ZOLV
    size = com.stat().st_size
    symbols = subprocess.run(["nm", str(com) + ".elf"], capture_output=True, text=True).stdout
    found = re.search(r"([0-9a-f]+) [aA] zolv_memory_paragraphs", symbols)
    block = int(found.group(1), 16) * 16 if found else None
    return size, block


def main():
    if sys.argv[1:] == ["--console"]:
        print_console(console_timing())
        return
    size, block = image()
    mem, exact = memory()
    costs = timing()
    floor = costs[0][0]
    print("ZOLV figures")
    print()
    print("%-44s %12s   target <= %d: %s; moonshot <= %d: %s" % (
        "ZOLV.COM", "%d bytes" % size, SIZE_TARGET, verdict(size <= SIZE_TARGET),
        SIZE_MOONSHOT, verdict(size <= SIZE_MOONSHOT)))
    print("%-44s %12s" % ("memory block after start-up", "%d bytes" % block))
    print("%-44s %12s" % ("child's memory, started directly (MEM)", "%s KB" % mem[0]))
    print("%-44s %12s" % ("child's memory, under ZOLV SENDKEY (MEM)", "%s KB" % mem[1]))
    print("%-44s %12s" % ("largest free block, directly (FREEMEM)", "%s bytes" % exact[0]))
    print("%-44s %12s" % ("largest free block, under SENDKEY", "%s bytes" % exact[1]))
    if exact[0] and exact[1] and exact[2]:
        held = exact[0] - exact[1]
        print("%-44s %12s   target <= %d: %s; moonshot <= %d: %s" % (
            "ZOLV holds while its child runs, 1 key", "%d bytes" % held, HELD_TARGET,
            verdict(held <= HELD_TARGET), HELD_MOONSHOT, verdict(held <= HELD_MOONSHOT)))
        print("%-44s %12s" % ("... with 100 keys", "%d bytes" % (exact[0] - exact[2])))
    print()
    print("Cost of one call, DOSBox cycles=%s, %d calls each" % (CYCLES, CALLS))
    print()
    print("(instructions: ZOLV's own on the fake machine, output to a file)")
    print()
    print("%-30s %12s %12s %8s %10s %13s" % ("call", "ms per call", "BIOS ticks", "x floor",
                                            "target", "instructions"))
    labels = [a[0] for a in ACTIONS]
    pushed = costs[labels.index("PUSHKEYS alone")][0] - floor
    for (label, line, _, target), (per, tick_count) in zip(ACTIONS, costs):
        if label.endswith("(pushed key)"):
            per -= pushed   # the key push that each such line needs
        shown = "" if target is None else "<= %.1f %s" % (target, verdict(per * 1000 <= target))
        count = instructions(line)
        print("%-30s %12.3f %12d %8.2f %10s %13s" % (label, per * 1000, tick_count, per / floor,
                                                    shown, "" if count is None else count))
    print()
    print_console(console_timing())


def verdict(met):
    return "met" if met else "MISSED"


if __name__ == "__main__":
    main()
