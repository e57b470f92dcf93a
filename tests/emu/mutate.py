#!/usr/bin/env python3
"""Patches bytes of the built ZOLV.COM, one mutation at a time, and runs
`ctest -L emu` on each patched copy (the fake machine loads the .COM that
ZOLV_COM names): every mutation must make some emu test fail. Each
mutation names a symbol of build/ZOLV.COM.elf, the bytes to find first
after it (within 512 bytes) and the bytes put in their place.

    tests/emu/mutate.py [BUILD_DIR]
"""

import os
import pathlib
import re
import subprocess
import sys
import tempfile

MUTATIONS = [
    ("CALC subtracts where it adds", "_Z11action_calcv", "6601cb", "6629cb"),
    ("CALC's a keeps negative values", "_Z11action_calcv", "6685db79", "6685db78"),
    ("SAY writes its first option only", "_Z10action_sayv", "ebee", "9090"),
    ("the gate sends video calls to INT 21h", "_ZN12_GLOBAL__N_19interruptERNS_9RegistersEh",
     "83ff10", "83ff11"),
    ("start-up clears half the bss", "_start", "c1e902", "c1e903"),
    ("the core's entry takes reads for checks", "next", "f6c70175", "f6c70174"),
    ("the core passes every call on", "zolv_core_keyboard_entry", "f6c4ec", "f6c4ff"),
    ("the core never gives INT 16h back", "take_off", "663906580075", "6639065800eb"),
    ("the core answers ZOLV's critical errors Abort", "critical_entry", "b003", "b002"),
]


def symbols(elf):
    out = subprocess.run(["nm", elf], capture_output=True, text=True, check=True).stdout
    table = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3:
            table[parts[2]] = int(parts[0], 16)
    return table


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build").resolve()
    image = (build / "ZOLV.COM").read_bytes()
    table = symbols(str(build / "ZOLV.COM.elf"))
    failed_none = []
    with tempfile.TemporaryDirectory() as work:
        for what, symbol, old, new in MUTATIONS:
            start = table[symbol] - 0x100   # the image starts at 100h
            old_bytes, new_bytes = bytes.fromhex(old), bytes.fromhex(new)
            at = image.find(old_bytes, start, start + 512)
            if at < 0:
                print(f"{what}: no {old} after {symbol}; skipped")
                failed_none.append(what)
                continue
            patched = pathlib.Path(work) / "ZOLV.COM"
            patched.write_bytes(image[:at] + new_bytes + image[at + len(new_bytes):])
            run = subprocess.run(["ctest", "-L", "emu", "-j8"], cwd=build, capture_output=True,
                                 text=True, env=dict(os.environ, ZOLV_COM=str(patched)))
            caught = re.findall(r"^\s*\d+ - (\S+) \(", run.stdout, re.M)
            print(f"{what}: {len(caught)} failed: {' '.join(caught) if caught else 'NONE'}")
            if not caught:
                failed_none.append(what)
    return 1 if failed_none else 0


if __name__ == "__main__":
    sys.exit(main())
