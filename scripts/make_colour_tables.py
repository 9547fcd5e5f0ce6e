#!/usr/bin/env python3
"""Writes the colour tables that ship beside the programs into gridwindow/lut/.

The built-in tables (pseudo, rainbow, grey) are written as 0-255 bytes from the same segments the
program builds them from; the perceptual tables (viridis, magma, inferno, plasma) are written as
the 0-1 fractions their authors published, taken from matplotlib (Debian's python3-matplotlib).
Lines end with CR LF, as every file the project writes.
"""
import os
import sys

PSEUDO = [(0, 85, 0, 0, 0, 3, 255, 0), (86, 169, 3, 3, 255, 0, 253, -3), (170, 170, 255, 0, 255, 0, 0, 0),
          (171, 171, 255, 0, 253, 0, 0, 0), (172, 255, 255, 0, 250, -3, 0, 0)]
RAINBOW = [(0, 0, 0, 0, 0, 0, 255, 0), (1, 63, 0, 0, 3, 4, 255, 0), (64, 126, 0, 0, 255, 0, 251, -4),
           (127, 127, 0, 0, 255, 0, 0, 0), (128, 133, 3, 4, 255, 0, 0, 0), (134, 146, 26, 4, 255, 0, 0, 0),
           (147, 158, 77, 4, 255, 0, 0, 0), (159, 159, 126, 0, 255, 0, 0, 0), (160, 172, 129, 4, 255, 0, 0, 0),
           (173, 185, 180, 4, 255, 0, 0, 0), (186, 192, 231, 4, 255, 0, 0, 0), (193, 202, 255, 0, 251, -4, 0, 0),
           (203, 223, 255, 0, 210, -4, 0, 0), (224, 244, 255, 0, 124, -4, 0, 0), (245, 254, 255, 0, 39, -4, 0, 0),
           (255, 255, 255, 0, 0, 0, 0, 0)]


def expand(segments):
    table = []
    for first, last, r, rs, g, gs, b, bs in segments:
        for k in range(last - first + 1):
            table.append(((r + k * rs) & 0xFF, (g + k * gs) & 0xFF, (b + k * bs) & 0xFF))
    return table


def write(folder, name, rows):
    with open(os.path.join(folder, name + ".lut"), "w", newline="") as out:
        out.write("Index Red Green Blue\r\n")
        for i, row in enumerate(rows):
            out.write(" ".join([str(i)] + row) + "\r\n")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "gridwindow", "lut")
    grey = [(i, i, i) for i in range(255)] + [(255, 255, 254)]
    for name, table in (("pseudo", expand(PSEUDO)), ("rainbow", expand(RAINBOW)), ("grey", grey)):
        write(folder, name, [[str(v) for v in colour] for colour in table])
    from matplotlib import _cm_listed
    for name in ("viridis", "magma", "inferno", "plasma"):
        write(folder, name, [["%.6f" % v for v in colour] for colour in getattr(_cm_listed, "_%s_data" % name)])


if __name__ == "__main__":
    main()
