#!/usr/bin/python3
"""The line plot of a 10^6-row table against matplotlib's Agg drawing of the same three lines.

Each side runs in a fresh process and times itself: ours the plan and fill (every cell read once,
the series built and handed to the chart), the painting at WIDTH x HEIGHT and a PNG save;
matplotlib the canvas.draw() of the same three lines (two on the left axis, one dashed on a
twin right axis, 3 pixels wide; the arrays prepared before the clock starts). Rounds alternate
the two sides; medians are reported.

  bench/line_plot_vs_matplotlib.py BUILD_DIR [--rounds N] [--rows N]

BUILD_DIR is a Release build holding bench/line_plot_bench; matplotlib is Debian's
python3-matplotlib (scripts/setup-bench-deps).
"""

import argparse
import math
import os
import random
import statistics
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 1600, 900
PYTHON = '/usr/bin/python3' if os.path.exists('/usr/bin/python3') else sys.executable

MATPLOTLIB_DRAW = r"""
import sys, time
import numpy
import matplotlib
matplotlib.use('Agg')
from matplotlib.figure import Figure
from matplotlib.backends.backend_agg import FigureCanvasAgg
data = numpy.loadtxt(sys.argv[1], delimiter=',', skiprows=1)
x = data[:, 0]
width, height = int(sys.argv[2]), int(sys.argv[3])
figure = Figure(figsize=(width / 100.0, height / 100.0), dpi=100)
canvas = FigureCanvasAgg(figure)
axes = figure.add_subplot()
line = 3 * 72.0 / 100.0  # three pixels in points
axes.plot(x, data[:, 1], linewidth=line, label='Mag')
axes.plot(x, data[:, 2], linewidth=line, label='Alt')
right = axes.twinx()
right.plot(x, data[:, 3], linewidth=line, linestyle='--', label='Grad')
start = time.perf_counter()
canvas.draw()
elapsed = time.perf_counter() - start
print('points=%d draw_ms=%.2f' % (3 * len(x), elapsed * 1000))
"""


def write_table(path, rows):
    generator = random.Random(23)
    with open(path, 'w') as out:
        out.write('Dist,Mag,Alt,Grad\n')
        mag, alt = 50000.0, 80.0
        for row in range(rows):
            mag += generator.gauss(0, 2)
            alt = 80 + 20 * math.sin(row / 5000.0) + generator.gauss(0, 1)
            out.write('%.1f,%.3f,%.2f,%.4f\n' % (row * 2.5, mag, alt, generator.gauss(0, 0.5)))


def run(command):
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    line = [l for l in output.splitlines() if 'points=' in l][-1]
    return {k: float(v) for k, v in (pair.split('=') for pair in line.split())}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('build')
    parser.add_argument('--rounds', type=int, default=3)
    parser.add_argument('--rows', type=int, default=1000000)
    args = parser.parse_args()
    probe = os.path.join(args.build, 'bench', 'line_plot_bench')
    with tempfile.TemporaryDirectory() as folder:
        table = os.path.join(folder, 'lines.csv')
        write_table(table, args.rows)
        script = os.path.join(folder, 'draw.py')
        with open(script, 'w') as out:
            out.write(MATPLOTLIB_DRAW)
        ours, theirs = [], []
        for _ in range(args.rounds):
            ours.append(run([probe, table, str(WIDTH), str(HEIGHT), os.path.join(folder, 'chart.png')]))
            theirs.append(run([PYTHON, script, table, str(WIDTH), str(HEIGHT)]))
    fill = statistics.median(r['plan_fill_ms'] for r in ours)
    paint = statistics.median(r['paint_ms'] for r in ours)
    save = statistics.median(r['png_save_ms'] for r in ours)
    draw = statistics.median(r['draw_ms'] for r in theirs)
    print('points: %d (ours) %d (matplotlib)' % (ours[0]['points'], theirs[0]['points']))
    print('ours: plan and fill %.1f ms (target <= 1000), paint %.1f ms, PNG save %.1f ms (target <= 300)'
          % (fill, paint, save))
    print('matplotlib Agg draw: %.1f ms' % draw)
    print('ratio ours (plan, fill and paint) / matplotlib: %.3f (target <= 0.5)' % ((fill + paint) / draw))


if __name__ == '__main__':
    main()
