#!/usr/bin/env python3
"""Checks of zarn-render's files for render_cli_test.sh, from first principles:
the orbits are iterated here in plain Python floats (IEEE doubles, in the
program's order of operations), the NumPy and PNG files are read with the
standard library alone.

  render_check.py counts KIND WIDTHxHEIGHT SKIP OUT.txt FILE.npy FIELD=VALUE...
      the .npy holds exactly the counts of a straightforward loop; the
      geometry is the one zarn-render printed (--print-geometry) in OUT.txt
  render_check.py density DENSITY.png POINTS.png FILE.npy
      every counted pixel shows its grey, every other one the points picture's
  render_check.py red FILE.png
      prints how many pure red pixels the picture has
  render_check.py csv FILE.csv SKIP FIELD=VALUE...
      one line per orbit, in the order of a, a as the run's double and the
      exponent of a straightforward loop
"""
import math
import re
import struct
import sys
import zlib

OFF_WINDOW = float(1 << 28)


def read_npy(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x93NUMPY\x01\x00", "not a version 1.0 .npy file"
    (header_len,) = struct.unpack("<H", data[8:10])
    start = 10 + header_len
    assert start % 64 == 0, "data starts at byte %d, not a multiple of 64" % start
    header = data[10:start].decode("latin1")
    assert header.endswith("\n"), "header does not end in a newline"
    m = re.fullmatch(r"\{'descr': '<u4', 'fortran_order': False, 'shape': \((\d+), (\d+)\), \} *\n", header)
    assert m, "unexpected header %r" % header
    height, width = int(m.group(1)), int(m.group(2))
    body = data[start:]
    assert len(body) == 4 * width * height, "%d data bytes for %dx%d" % (len(body), width, height)
    values = struct.unpack("<%dI" % (width * height), body)
    return width, height, [list(values[r * width:(r + 1) * width]) for r in range(height)]


def read_png(path):
    """Rows of (r, g, b) of an 8-bit non-interlaced PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    pos, idat = 8, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    assert depth == 8 and interlace == 0 and colour in (0, 2, 6), "PNG kind %d/%d/%d" % (depth, colour, interlace)
    bpp = {0: 1, 2: 3, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * bpp
    prev = bytearray(stride)
    rows = []
    for y in range(height):
        base = y * (stride + 1)
        method, line = raw[base], bytearray(raw[base + 1:base + 1 + stride])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = prev[i]
            up_left = prev[i - bpp] if i >= bpp else 0
            if method == 1:
                line[i] = (line[i] + left) & 255
            elif method == 2:
                line[i] = (line[i] + up) & 255
            elif method == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif method == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                pred = left if pa <= pb and pa <= pc else (up if pb <= pc else up_left)
                line[i] = (line[i] + pred) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) if bpp >= 3 else (line[x],) * 3 for x in range(width)])
        prev = line
    return width, height, rows


def params_of(assignments):
    return {k: float(v) for k, v in (a.split("=", 1) for a in assignments)}


def a_values(p):
    a = p["axAMin"]
    while a < p["axAMax"]:
        yield a
        a = a + p["axAStep"]


def orbit(x0, n_max, step):
    """(n, x[n]) for n = 0, 1, ... while n < n max, n a double as in the program."""
    x, n = x0, 0.0
    while n < n_max:
        yield n, x
        x = step(x)
        n = n + 1.0


def truncate(product):
    return int(max(-OFF_WINDOW, min(OFF_WINDOW, product)))


def geometry_of(out_path):
    for line in open(out_path):
        if line.startswith("geometry: "):
            return {k: float(v) for k, v in (f.split("=") for f in line.split()[1:])}
    raise AssertionError("no geometry line in %s" % out_path)


def check_counts(kind, size, skip, out_path, npy_path, assignments):
    width, height = (int(s) for s in size.split("x"))
    p, g = params_of(assignments), geometry_of(out_path)
    mx, my = int(g["marginX"]), int(g["marginY"])
    if kind == "ax":
        h_min, h_max, v_min, v_max = p["axAMin"], p["axAMax"], p["axDispXMin"], p["axDispXMax"]
    else:
        h_min, h_max, v_min, v_max = 0.0, p["nxNMax"], p["nxDispXMin"], p["nxDispXMax"]
    scale_x = (width - 2 * mx) / (h_max - h_min)
    scale_y = (height - 2 * my) / (v_max - v_min)
    assert (scale_x, scale_y, h_min, v_min) == (g["scaleX"], g["scaleY"], g["originX"], g["originY"]), g
    expected = [[0] * width for _ in range(height)]

    def plot(h, v):
        col = truncate((h - h_min) * scale_x) + mx
        row = height - truncate((v - v_min) * scale_y) - my
        if 0 <= row < height and 0 <= col < width:
            expected[row][col] += 1

    if kind == "ax":
        for a in a_values(p):
            for n, x in orbit(p["axX0"], p["axNMax"], lambda x: ((1.0 - x) * x) * a):
                if n >= skip:
                    plot(a, x)
    else:
        a = p["nxA"]
        for n, x in orbit(p["nxX0"], p["nxNMax"], lambda x: ((1.0 - x) * a) * x):
            if n >= skip:
                plot(n, x)
    w, h, counts = read_npy(npy_path)
    assert (w, h) == (width, height), "npy is %dx%d" % (w, h)
    wrong = [(r, c) for r in range(height) for c in range(width) if counts[r][c] != expected[r][c]]
    assert not wrong, "%d pixels differ, first at row/column %s: %d, not %d" % (
        len(wrong), wrong[0], counts[wrong[0][0]][wrong[0][1]], expected[wrong[0][0]][wrong[0][1]])
    assert sum(map(sum, expected)) > 0, "nothing was counted: the case checks nothing"
    print("counts match: %d points on %d pixels" % (sum(map(sum, expected)), sum(c > 0 for r in expected for c in r)))


def check_density(density_png, points_png, npy_path):
    _, _, counts = read_npy(npy_path)
    _, _, density = read_png(density_png)
    _, _, points = read_png(points_png)
    largest = max(map(max, counts))
    assert largest > 1, "every pixel counted once: no shading to check"
    for r, row in enumerate(counts):
        for c, count in enumerate(row):
            if count:
                grey = 255 - math.floor(255 * math.log(1 + count) / math.log(1 + largest) + 0.5)
                want = (grey, grey, grey)
            else:
                want = points[r][c]
            assert density[r][c] == want, "pixel %d,%d (count %d) is %s, not %s" % (r, c, count, density[r][c], want)
    print("density picture matches its counts, largest %d" % largest)


def count_red(png):
    _, _, rows = read_png(png)
    print(sum(pixel == (255, 0, 0) for row in rows for pixel in row))


def lyapunov(a, x0, n_max, skip):
    total, count = 0.0, 0
    for n, x in orbit(x0, n_max, lambda x: ((1.0 - x) * x) * a):
        if n >= max(skip, 1):
            factor = abs(a * (1.0 - 2.0 * x))
            if factor == 0.0:
                return -math.inf
            total += math.log(factor)
            count += 1
    return total / count if count else math.nan


def check_csv(csv_path, skip, assignments):
    p = params_of(assignments)
    lines = open(csv_path).read().split("\n")
    assert lines[0] == "a,lambda", "header %r" % lines[0]
    assert lines[-1] == "", "no newline at the end"
    rows = lines[1:-1]
    values = list(a_values(p))
    assert len(rows) == len(values), "%d lines for %d orbits" % (len(rows), len(values))
    for row, a in zip(rows, values):
        a_text, lambda_text = row.split(",")
        assert a_text == "%.17g" % a, "a %s, not %.17g" % (a_text, a)
        want = lyapunov(a, p["axX0"], p["axNMax"], skip)
        if math.isnan(want):
            assert lambda_text == "nan", "a %s: %s, not nan" % (a_text, lambda_text)
        elif math.isinf(want):
            assert lambda_text == "%.17g" % want, "a %s: %s, not %.17g" % (a_text, lambda_text, want)
        else:
            got = float(lambda_text)
            assert lambda_text == "%.17g" % got, "a %s: %s is not written with 17 digits" % (a_text, lambda_text)
            assert abs(got - want) <= 1e-12 * max(1.0, abs(want)), "a %s: %r, not %r" % (a_text, got, want)
    print("csv matches: %d orbits" % len(rows))


def main(argv):
    command, args = argv[1], argv[2:]
    try:
        if command == "counts":
            check_counts(args[0], args[1], int(args[2]), args[3], args[4], args[5:])
        elif command == "density":
            check_density(*args)
        elif command == "red":
            count_red(args[0])
        elif command == "csv":
            check_csv(args[0], int(args[1]), args[2:])
        else:
            raise AssertionError("unknown check %s" % command)
    except AssertionError as problem:
        print("%s: %s" % (command, problem))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
