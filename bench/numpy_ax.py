#!/usr/bin/env python3
"""The a-X run of kernel_bench computed with numpy, vectorised over a.

Every array operation is IEEE double, element by element, in the map's own
order ((1 - x) * x) * a, so it draws the same pixels as the C++ loops; the
benchmark compares the picture digests to be sure.

Arguments (doubles as printed with %.17g): width height marginX marginY
originX scaleX originY scaleY aMin aMax aStep nMax x0 repeats.
Prints: median seconds, points computed, pixel count, digest.
"""
import sys
import time

import numpy as np

OFF_WINDOW = float(1 << 28)
MASK64 = (1 << 64) - 1


def truncate_to_pixel(product):
    # NaN lands low, as in the program: fmax ignores the NaN.
    return np.fmin(np.fmax(product, -OFF_WINDOW), OFF_WINDOW).astype(np.int64)


def digest(image):
    """Pixel count and the sum of splitmix64 of every drawn pixel index."""
    index = np.flatnonzero(image != 0xFFFFFFFF).astype(np.uint64)
    with np.errstate(over="ignore"):
        z = index + np.uint64(0x9E3779B97F4A7C15)
        z = (z ^ (z >> np.uint64(30))) * np.uint64(0xBF58476D1CE4E5B9)
        z = (z ^ (z >> np.uint64(27))) * np.uint64(0x94D049BB133111EB)
        z = z ^ (z >> np.uint64(31))
    return len(index), int(z.sum(dtype=np.uint64)) & MASK64


def run(width, height, margin_x, margin_y, origin_x, scale_x, origin_y, scale_y,
        a_min, a_max, a_step, n_max, x0):
    a_values = []
    a = a_min
    while a < a_max:
        a_values.append(a)
        a = a + a_step
    a = np.array(a_values)
    columns = truncate_to_pixel((a - origin_x) * scale_x) + margin_x
    columns_ok = (columns >= 0) & (columns < width)
    row_base = height - margin_y
    row_limit = height  # rows 0 .. clientH drawn, the image has 0 .. height - 1
    image = np.full(width * height, 0xFFFFFFFF, dtype=np.uint32)
    x = np.full(len(a), x0)
    points = 0
    n = 0.0
    start = time.perf_counter()
    while n < n_max:
        rows = row_base - truncate_to_pixel((x - origin_y) * scale_y)
        drawn = columns_ok & (rows >= 0) & (rows < row_limit)
        image[rows[drawn] * width + columns[drawn]] = 0xFF000000
        x = ((1.0 - x) * x) * a
        n = n + 1.0
        points += len(a)
    return time.perf_counter() - start, points, image


def main():
    args = sys.argv[1:]
    width, height, margin_x, margin_y = (int(v) for v in args[0:4])
    origin_x, scale_x, origin_y, scale_y, a_min, a_max, a_step, n_max, x0 = (float(v) for v in args[4:13])
    repeats = int(args[13])
    times = []
    for _ in range(repeats):
        seconds, points, image = run(width, height, margin_x, margin_y, origin_x, scale_x,
                                     origin_y, scale_y, a_min, a_max, a_step, n_max, x0)
        times.append(seconds)
    count, total = digest(image)
    print(f"{sorted(times)[len(times) // 2]:.6f} {points} {count} {total}")


if __name__ == "__main__":
    main()
