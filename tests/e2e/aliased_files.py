#!/usr/bin/env python3
"""Hostile files whose directory entries all name one payload, for qeltool's memory checks.

  aliased_files.py pkg OUT.QPG ENTRIES WIDTH HEIGHT
      a package of ENTRIES blocks, all at one WIDTH x HEIGHT 16-bit picture; names hold
      terminal control characters
  aliased_files.py anim OUT.QAS UNITS FRAMES PICTURES WIDTH HEIGHT [PAD]
      an animation set whose UNITS unit offsets all name one unit of FRAMES frames (frame k
      shows picture k mod PICTURES) and whose PICTURES picture offsets all name one picture; PAD zero bytes at the end make the file
      large enough for the directory to claim that many units
  aliased_files.py png OUT.png WIDTH HEIGHT
      an RGBA image of horizontal bands (compresses to a few hundred bytes a megapixel)
"""
import struct
import sys
import zlib


def qgb16(width, height):
    # Type 2 (16-bit), size, pixels in 5-5-5 bands, then the mask colour.
    rows = []
    for y in range(height):
        v = (y * 31 // max(1, height - 1)) & 31
        rows.append(struct.pack("<H", v << 10 | (31 - v) << 5 | 7) * width)
    return struct.pack("<Iii", 2, width, height) + b"".join(rows) + struct.pack("<H", 0x7C1F)


def names(count):
    # An escape sequence, a bell and a backspace among the bytes of each name.
    for i in range(count):
        yield (b"\x1b[31m" + b"p%d" % i + b"\x07\x08")[:30]


def package(out, entries, width, height):
    directory = 28 + entries * (4 + 31)
    head = bytes([0x00, 0x42, 0x47, 0x51]) + struct.pack("<I", 0x00010000) + bytes(16)
    head += struct.pack("<I", entries)
    offsets = struct.pack("<I", directory) * entries
    table = b"".join(n.ljust(31, b"\0") for n in names(entries))
    with open(out, "wb") as f:
        f.write(head + offsets + table + qgb16(width, height))


def animation(out, units, frames, pictures, width, height, pad):
    header = bytes([0x00, 0x53, 0x41, 0x51]) + struct.pack("<III", 0x00010000, 7, 2) + bytes(12)
    directory = len(header) + 4 + 4 * pictures + 4 + 4 * units
    unit_at = directory
    unit = b"\x1b]0;title\x07walk".ljust(31, b"\0") + struct.pack("<iiiiI", 1, 10, 20, 500, frames)
    unit += b"".join(struct.pack("<i", k % pictures) for k in range(frames))
    unit += b"".join(struct.pack("<i", k % 7) for k in range(frames))
    unit += b"".join(struct.pack("<i", -(k % 5)) for k in range(frames))
    picture_at = unit_at + len(unit)
    with open(out, "wb") as f:
        f.write(header)
        f.write(struct.pack("<I", pictures) + struct.pack("<I", picture_at) * pictures)
        f.write(struct.pack("<I", units) + struct.pack("<I", unit_at) * units)
        f.write(unit)
        f.write(qgb16(width, height))       # every picture offset names this one
        f.write(bytes(pad))


def png(out, width, height):
    raw = bytearray()
    for y in range(height):
        band = (y // 64) % 4
        colour = [(200, 40, 40, 255), (40, 200, 40, 255), (40, 40, 200, 255), (0, 0, 0, 0)][band]
        raw += b"\0" + bytes(colour) * width
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def main(argv):
    kind, out, numbers = argv[1], argv[2], [int(a) for a in argv[3:]]
    if kind == "pkg" and len(numbers) == 3:
        package(out, *numbers)
    elif kind == "anim" and len(numbers) in (5, 6):
        animation(out, *numbers, *([0] if len(numbers) == 5 else []))
    elif kind == "png" and len(numbers) == 2:
        png(out, *numbers)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
