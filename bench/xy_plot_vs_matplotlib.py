#!/usr/bin/python3
"""The XY plot of 10^6 coloured points against matplotlib's Agg drawing of the same scatter.

Each side runs in a fresh process and times itself: ours the plot's gathering (the grid's cells
read, coloured and handed to the chart) and its painting at WIDTH x HEIGHT; matplotlib the
canvas.draw() of a scatter of the same points, colours, square 4-pixel symbols and size (the
arrays prepared before the clock starts). Rounds alternate the two sides; medians are reported.

  bench/xy_plot_vs_matplotlib.py BUILD_DIR [--rounds N] [--rows N]

BUILD_DIR is a Release build holding bench/xy_plot_probe; matplotlib is Debian's
python3-matplotlib (scripts/setup-bench-deps).
"""

import random
import statistics

import plot_rounds

WIDTH, HEIGHT = 1600, 1000

MATPLOTLIB_DRAW = r"""
import sys, time
import numpy
import matplotlib
matplotlib.use('Agg')
from matplotlib.figure import Figure
from matplotlib.backends.backend_agg import FigureCanvasAgg
from matplotlib import cm
data = numpy.loadtxt(sys.argv[1], delimiter=',', skiprows=1)
x, y, value = data[:, 0], data[:, 1], data[:, 2]
colours = cm.jet((value - value.min()) / (value.max() - value.min()))
width, height = int(sys.argv[2]), int(sys.argv[3])
figure = Figure(figsize=(width / 100.0, height / 100.0), dpi=100)
canvas = FigureCanvasAgg(figure)
axes = figure.add_subplot()
side = 4 * 72.0 / 100.0  # four pixels in points
axes.scatter(x, y, c=colours, s=side * side, marker='s', linewidths=0)
start = time.perf_counter()
canvas.draw()
elapsed = time.perf_counter() - start
print('points=%d draw_ms=%.2f' % (len(x), elapsed * 1000))
"""


def write_table(path, rows):
    generator = random.Random(19)
    with open(path, 'w') as out:
        out.write('X,Y,Value\n')
        for _ in range(rows):
            x = generator.uniform(500000, 600000)
            y = generator.uniform(7000000, 7050000)
            out.write('%.2f,%.2f,%.3f\n' % (x, y, generator.gauss(100, 30)))


def main():
    args = plot_rounds.arguments()
    ours, theirs = plot_rounds.measure(args, 'xy_plot_probe', write_table, MATPLOTLIB_DRAW, WIDTH, HEIGHT)
    gather = statistics.median(r['gather_ms'] for r in ours)
    paint = statistics.median(r['paint_ms'] for r in ours)
    total = statistics.median(r['total_ms'] for r in ours)
    draw = statistics.median(r['draw_ms'] for r in theirs)
    print('points: %d (ours) %d (matplotlib)' % (ours[0]['points'], theirs[0]['points']))
    print('ours: gather %.1f ms, paint %.1f ms, total %.1f ms' % (gather, paint, total))
    print('matplotlib Agg draw: %.1f ms' % draw)
    print('ratio ours / matplotlib: %.3f (target <= 0.5)' % (total / draw))


if __name__ == '__main__':
    main()
