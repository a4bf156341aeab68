#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

The layers, lowest first: platform, res, model, then the file exchange and
the dialogs, then the view, the tools and the application. A file includes
its own folder's headers and those of lower layers; the view includes the
tools only for the tool interface that the two share.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# The layer of each top-level source folder.
LAYER = {
    "platform": 0,
    "res": 1,
    "model": 2,
    "exchange": 3,
    "dialogs": 3,
    "view": 4,
    "tools": 5,
    "app": 6,
}

# The view and the tools call each other through the tool base and its
# registry.
TOOL_INTERFACE = {("view", "tools/draw_tool.h")}

# A file that still includes a higher layer is listed here as (file, header);
# the list only shrinks.
KNOWN_REMAINING = set()

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/([^"]+)"')


def upward_includes():
    for folder in LAYER:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            source = path.relative_to(ROOT).as_posix()
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target_folder, rest = match.groups()
                target = f"{target_folder}/{rest}"
                if target_folder == folder or target_folder not in LAYER:
                    continue
                if LAYER[target_folder] < LAYER[folder]:
                    continue
                if (folder, target) in TOOL_INTERFACE or (source, target) in KNOWN_REMAINING:
                    continue
                yield f"{source}:{number}: includes {target}, a layer above or beside {folder}/"


def main():
    found = list(upward_includes())
    for line in found:
        print(line)
    if found:
        print("layer_includes: a file includes a higher layer (scripts/layer_includes.py lists the order)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
