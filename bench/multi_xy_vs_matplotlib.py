#!/usr/bin/python3
"""The multi-XY page of 10^6 rows and six coloured columns against matplotlib's Agg drawing of
the same six coloured scatters.

Each side runs in a fresh process and times itself: ours the multi-XY plot (six columns read,
coloured and handed to six charts) and the painting of the six charts at WIDTH x HEIGHT each;
matplotlib the canvas.draw() of six figures of the same size, each a scatter of the same points
coloured by its column with square 6-pixel symbols (the arrays prepared before the clock
starts). Rounds alternate the two sides; medians are reported.

  bench/multi_xy_vs_matplotlib.py BUILD_DIR [--rounds N] [--rows N]

BUILD_DIR is a Release build holding bench/multi_xy_probe; matplotlib is Debian's
python3-matplotlib (scripts/setup-bench-deps).
"""

import random
import statistics

import plot_rounds

WIDTH, HEIGHT = 1200, 300
COLUMNS = ['rho(%diff)', 'phz(Z)', 'rho_app', 'phz', 'obs', 'mod']

MATPLOTLIB_DRAW = r"""
import sys, time
import numpy
import matplotlib
matplotlib.use('Agg')
from matplotlib.figure import Figure
from matplotlib.backends.backend_agg import FigureCanvasAgg
from matplotlib import cm
data = numpy.loadtxt(sys.argv[1], delimiter=',', skiprows=1)
x, y = data[:, 0], data[:, 1]
width, height = int(sys.argv[2]), int(sys.argv[3])
side = 6 * 72.0 / 100.0
canvases = []
for column in range(2, 8):
    value = numpy.abs(data[:, column])
    colours = cm.jet((value - value.min()) / (value.max() - value.min()))
    figure = Figure(figsize=(width / 100.0, height / 100.0), dpi=100)
    canvas = FigureCanvasAgg(figure)
    axes = figure.add_subplot()
    axes.scatter(x, y, c=colours, s=side * side, marker='s', linewidths=0)
    canvases.append(canvas)
start = time.perf_counter()
for canvas in canvases:
    canvas.draw()
elapsed = time.perf_counter() - start
print('points=%d draw_ms=%.2f' % (len(x) * 6, elapsed * 1000))
"""


def write_table(path, rows):
    generator = random.Random(21)
    with open(path, 'w') as out:
        out.write('X,Y,' + ','.join(COLUMNS) + '\n')
        for _ in range(rows):
            x = generator.uniform(500000, 600000)
            y = generator.uniform(7000000, 7050000)
            values = [generator.gauss(0, 10), generator.gauss(0, 2), generator.uniform(10, 1000),
                      generator.gauss(20, 5), generator.gauss(50, 10), generator.gauss(50, 10)]
            out.write('%.2f,%.2f,' % (x, y) + ','.join('%.3f' % v for v in values) + '\n')


def main():
    args = plot_rounds.arguments()
    ours, theirs = plot_rounds.measure(args, 'multi_xy_probe', write_table, MATPLOTLIB_DRAW, WIDTH, HEIGHT)
    gather = statistics.median(r['gather_ms'] for r in ours)
    paint = statistics.median(r['paint_ms'] for r in ours)
    total = statistics.median(r['total_ms'] for r in ours)
    floating = statistics.median(r['float_ms'] for r in ours)
    draw = statistics.median(r['draw_ms'] for r in theirs)
    print('points: %d (ours) %d (matplotlib)' % (ours[0]['points'], theirs[0]['points']))
    print('ours: plot %.1f ms, paint %.1f ms, total %.1f ms' % (gather, paint, total))
    print('floating window of the first chart (array copies): %.1f ms' % floating)
    print('matplotlib Agg draw: %.1f ms' % draw)
    print('ratio ours / matplotlib: %.3f (target <= 0.5)' % (total / draw))


if __name__ == '__main__':
    main()
