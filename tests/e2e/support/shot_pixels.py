"""A game shot's pixels, read without an imaging library: the game writes 8-bit RGB or RGBA PNGs."""
import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


class Shot:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError(f"{path}: not a PNG")
        at, idat = 8, b""
        while at < len(data):
            length, kind = struct.unpack(">I4s", data[at:at + 8])
            body = data[at + 8:at + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour = struct.unpack(">IIBB", body[:10])
                if depth != 8 or colour not in (2, 6) or body[12] != 0:
                    raise ValueError(f"{path}: not an 8-bit RGB(A) PNG without interlace")
                self.channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                idat += body
            at += 12 + length
        raw, stride = zlib.decompress(idat), self.width * self.channels
        rows, previous = [], bytearray(stride)
        for y in range(self.height):
            kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            for i in range(stride):
                left = line[i - self.channels] if i >= self.channels else 0
                up, corner = previous[i], previous[i - self.channels] if i >= self.channels else 0
                line[i] = (line[i] + (0, left, up, (left + up) // 2, _paeth(left, up, corner))[kind]) & 255
            rows.append(line)
            previous = line
        self.rows = rows

    def rgb(self, x, y):
        i = x * self.channels
        return tuple(self.rows[y][i:i + 3])
