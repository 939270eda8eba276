# SPDX-License-Identifier: GPL-3.0-or-later
"""What a browser downloads of the web build from a server, as the unpacked zip holds it: the
server's build (tavelo-server.wasm and tavelo-server.js) and the page, compressed as brotli at its
best, within 2.6 MiB; and the compressed copies beside the large files, for servers that send
them as they are, each the very file it stands for.
    python3 size_test.py WEB_DIR"""

import gzip
import os
import subprocess
import sys
import unittest

WEB_DIR = None
# What the page loads from a server; tavelo.js comes only from a folder, or from a server without
# tavelo-server.wasm.
SERVED = ["index.html", "tavelo-server.js", "tavelo-server.wasm"]
LARGE = ["tavelo-server.wasm", "tavelo-server.js", "tavelo.js", "index.html"]
BOUND = int(2.6 * 1024 * 1024)


def read(name):
    with open(os.path.join(WEB_DIR, name), "rb") as f:
        return f.read()


def brotli(data, *arguments):
    return subprocess.run(["brotli", "--stdout", *arguments], input=data, capture_output=True,
                          check=True).stdout


class SizeTest(unittest.TestCase):
    def test_served_build_is_within_its_bound_as_brotli(self):
        # Compressed here, at quality 11, whatever the zip's copies were made with.
        sizes = {name: len(brotli(read(name), "--quality=11")) for name in SERVED}
        total = sum(sizes.values())
        self.assertLessEqual(total, BOUND, "brotli-11: %s, %d bytes in all, over %d" % (
            ", ".join("%s %d" % item for item in sizes.items()), total, BOUND))

    def test_compressed_copies_are_their_files(self):
        for name in LARGE:
            data = read(name)
            for suffix, unpack in ((".br", lambda packed: brotli(packed, "--decompress")),
                                   (".gz", gzip.decompress)):
                with self.subTest(copy=name + suffix):
                    packed = read(name + suffix)
                    self.assertLess(len(packed), len(data))
                    self.assertTrue(unpack(packed) == data,
                                    "%s%s does not unpack to %s" % (name, suffix, name))


if __name__ == "__main__":
    WEB_DIR = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)
