#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every source file of the tree names its licence in an SPDX line at its top: the first line,
or the second after a line the file's format needs first (#!, <?xml, the XPM mark).

    spdx_test.py SOURCE_DIR
"""
import os
import sys

GPL = "GPL-3.0-or-later"
# AppStream metadata must be under a licence catalogues may merge freely.
LICENCES = {".metainfo.xml": "CC0-1.0"}
SUFFIXES = (".cpp", ".h", ".cmake", ".sh", ".py", ".desktop", ".metainfo.xml", ".1", ".xpm")
NAMES = ("CMakeLists.txt",)


def is_source(path, first_line):
    name = os.path.basename(path)
    return name in NAMES or name.endswith(SUFFIXES) or first_line.startswith(b"#!")


def licence_of(path):
    for suffix, licence in LICENCES.items():
        if path.endswith(suffix):
            return licence
    return GPL


def source_files(root):
    for directory, subdirectories, files in os.walk(root):
        relative = os.path.relpath(directory, root)
        # Build trees, wherever they are, and what dpkg-buildpackage stages under debian/.
        subdirectories[:] = sorted(
            d
            for d in subdirectories
            if d != ".git"
            and not os.path.exists(os.path.join(directory, d, "CMakeCache.txt"))
            and not (relative == "." and d.startswith(("build", "obj-")))
            and not (relative == "debian" and d != "source")
        )
        for name in sorted(files):
            yield os.path.join(directory, name)


def main():
    root = sys.argv[1]
    checked = 0
    lacking = []
    for path in source_files(root):
        with open(path, "rb") as file:
            top = [file.readline() for _ in range(2)]
        if not is_source(path, top[0]):
            continue
        checked += 1
        wanted = ("SPDX-License-Identifier: " + licence_of(path)).encode()
        first = top[0]
        allowed = [first] if not first.startswith((b"#!", b"<?xml", b"/* XPM */")) else top
        if not any(wanted in line for line in allowed):
            lacking.append(f"{os.path.relpath(path, root)}: no '{wanted.decode()}' at the top")
    print(f"{checked} source files checked")
    if lacking:
        print("\n".join(lacking))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
