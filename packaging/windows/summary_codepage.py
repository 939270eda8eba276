# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the MSI summary's strings in the code page it declares.

wixl and msibuild write them as UTF-8 whatever the summary's code page says (1252 for Tavelo's),
so that Explorer and inventory tools, which read them in that code page, show "Ã©" for "é".
olefile rewrites a stream only at its own size: the strings are shorter in 1252, and the rest of
the stream is left as zeros after the section.
    python3 summary_codepage.py PACKAGE.msi
"""

import struct
import sys

import olefile

SUMMARY = "\x05SummaryInformation"
CODEPAGE_ID = 1
VT_LPSTR = 0x1E


def reencoded(stream: bytes) -> bytes:
    (section_at,) = struct.unpack_from("<I", stream, 44)
    size, count = struct.unpack_from("<II", stream, section_at)
    entries = [struct.unpack_from("<II", stream, section_at + 8 + 8 * i) for i in range(count)]
    ends = sorted(offset for _, offset in entries) + [size]
    blobs = {}
    for property_id, offset in entries:
        blobs[property_id] = stream[section_at + offset : section_at + ends[ends.index(offset) + 1]]
    (codepage,) = struct.unpack_from("<h", blobs[CODEPAGE_ID], 4)
    if codepage != 1252:
        sys.exit(f"summary_codepage.py: the summary's code page is {codepage}, not 1252")
    for property_id, blob in blobs.items():
        (kind,) = struct.unpack_from("<H", blob, 0)
        if kind != VT_LPSTR:
            continue
        (length,) = struct.unpack_from("<I", blob, 4)
        text = blob[8 : 8 + length].rstrip(b"\0").decode("utf-8").encode("cp1252") + b"\0"
        text += b"\0" * (-len(text) % 4)
        blobs[property_id] = struct.pack("<II", VT_LPSTR, len(text.rstrip(b"\0")) + 1) + text
    table = b""
    body = b""
    offset = 8 + 8 * count
    for property_id, _ in entries:
        table += struct.pack("<II", property_id, offset + len(body))
        body += blobs[property_id]
    section = struct.pack("<II", 8 + len(table) + len(body), count) + table + body
    rewritten = stream[:section_at] + section
    if len(rewritten) > len(stream):
        sys.exit("summary_codepage.py: the summary grew")
    return rewritten + b"\0" * (len(stream) - len(rewritten))


def main() -> None:
    with olefile.OleFileIO(sys.argv[1], write_mode=True) as package:
        package.write_stream(SUMMARY, reencoded(package.openstream(SUMMARY).read()))


if __name__ == "__main__":
    main()
