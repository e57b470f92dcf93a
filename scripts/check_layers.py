#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

The layers, lowest first: the floor (services, types, the link), the
libraries, the folders with actions, the frame (start-up, dispatch, the
usage screen, the exit). A file may include its own folder and any lower
layer; the folders with actions may also include frame/action.h, the
frame's small interface for them. Usage: check_layers.py [ROOT]
"""
import pathlib
import re
import sys

# Folder: (layer, may include frame/action.h).
LAYERS = {
    "floor": (0, False),
    "text": (1, False),
    "environment": (2, False),
    "screen": (2, True),
    "calc": (3, True),
    "input": (3, True),
    "status": (3, True),
    "launch": (3, True),
    "frame": (4, True),
}
ACTION_INTERFACE = "frame/action.h"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    return path.split("/", 1)[0]


def check(root):
    faults = []
    for folder in LAYERS:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".cpp", ".h", ".S"):
                continue
            layer, may_act = LAYERS[folder]
            name = source.relative_to(root).as_posix()
            for included in INCLUDE.findall(source.read_text()):
                other = folder_of(included)
                if other == folder or (included == ACTION_INTERFACE and may_act):
                    continue
                if other not in LAYERS:
                    faults.append(f"{name}: includes {included}, outside the layers")
                elif LAYERS[other][0] >= layer:
                    faults.append(f"{name}: includes {included}, which is not below {folder}/")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
