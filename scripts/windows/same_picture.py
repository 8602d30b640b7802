#!/usr/bin/env python3
"""Exits 0 when two PNG files hold the same pixels (colour channels, and alpha
where both have it), whatever encoder wrote them; prints the first difference.

    same_picture.py A.png B.png
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlace")
    return width, height, channels, unfilter(zlib.decompress(idat), width * channels, height, channels)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def unfilter(raw, stride, height, bpp):
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - bpp] if x >= bpp else 0
            up = previous[x]
            corner = previous[x - bpp] if x >= bpp else 0
            predictor = (0, left, up, (left + up) // 2, paeth(left, up, corner))[kind]
            row[x] = (row[x] + predictor) & 255
        rows.append(row)
        previous = row
    return rows


def main():
    a, b = read_png(sys.argv[1]), read_png(sys.argv[2])
    if a[:2] != b[:2]:
        print(f"sizes differ: {a[:2]} and {b[:2]}")
        return 1
    width, height = a[:2]
    compared = 4 if a[2] == b[2] == 4 else 3
    differing = 0
    first = None
    for y in range(height):
        for x in range(width):
            pa = a[3][y][x * a[2]:x * a[2] + compared]
            pb = b[3][y][x * b[2]:x * b[2] + compared]
            if pa != pb:
                differing += 1
                first = first or (x, y, tuple(pa), tuple(pb))
    if differing:
        print(f"{differing} pixels differ; first at {first[:2]}: {first[2]} and {first[3]}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
