"""Reading and writing the PNG pictures the game's screenshots are (8-bit RGB or RGBA, not interlaced),
and cutting and shrinking them, with nothing but the standard library."""

import struct
import zlib


class Picture:
    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows  # rows of bytes, RGB

    def crop(self, x, y, w, h):
        return Picture(w, h, [bytes(r[3 * x:3 * (x + w)]) for r in self.rows[y:y + h]])

    def shrink(self, w, h):
        """Each new pixel the mean of the block of old ones it covers."""
        out = []
        for j in range(h):
            y0, y1 = j * self.height // h, max((j + 1) * self.height // h, j * self.height // h + 1)
            row = bytearray()
            for i in range(w):
                x0, x1 = i * self.width // w, max((i + 1) * self.width // w, i * self.width // w + 1)
                sums = [0, 0, 0]
                for r in self.rows[y0:y1]:
                    for x in range(x0, x1):
                        for c in range(3):
                            sums[c] += r[3 * x + c]
                n = (y1 - y0) * (x1 - x0)
                row.extend(s // n for s in sums)
            out.append(bytes(row))
        return Picture(w, h, out)


def read(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG file" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace:
        raise ValueError("%s: only 8-bit RGB or RGBA pictures, not interlaced" % path)
    bpp = 3 if colour_type == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        at = y * (stride + 1)
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rows.append(bytes(line) if bpp == 3 else bytes(v for k, v in enumerate(line) if k % 4 != 3))
    return Picture(width, height, rows)


def encode(picture):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    raw = b"".join(b"\x00" + r for r in picture.rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def size_faults(wanted, root):
    """For each (path, (width, height)) of `wanted`, a line when the picture is missing, unreadable or of
    another size; paths are shown relative to `root`."""
    faults = []
    for path, (width, height) in wanted:
        try:
            picture = read(path)
            if (picture.width, picture.height) != (width, height):
                faults.append("%s: %d x %d, not %d x %d" % (path.relative_to(root), picture.width, picture.height,
                                                            width, height))
        except (OSError, ValueError) as e:
            faults.append("%s: %s" % (path.relative_to(root), e))
    return faults


def check_sizes(wanted, root, what, script):
    """The --check of a script that renders pictures: prints each fault and returns the exit status."""
    faults = size_faults(wanted, root)
    for line in faults:
        print("%s: %s (run %s)" % (what, line, script))
    return 1 if faults else 0
