#!/usr/bin/python3
"""The TEM profile of 10^5 stations x 30 channels against matplotlib's Agg drawing of the same
30 lines on its "symlog" axis.

Each side runs in a fresh process and times itself: ours the profile redraw (cells read,
values transformed, series and labels made) plus one render at WIDTH x HEIGHT, and the decay
view's update per mouse move; matplotlib the canvas.draw() of the 30 lines on a symlog axis
with linthresh 1 (the arrays prepared before the clock starts). Rounds alternate the two sides;
medians are reported.

  bench/tem_vs_matplotlib.py BUILD_DIR [--rounds N] [--stations N]

BUILD_DIR is a Release build holding bench/tem_bench; matplotlib is Debian's python3-matplotlib
(scripts/setup-bench-deps).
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
CHANNELS = 30
PYTHON = '/usr/bin/python3' if os.path.exists('/usr/bin/python3') else sys.executable

MATPLOTLIB_DRAW = r"""
import sys, time
import numpy
import matplotlib
matplotlib.use('Agg')
from matplotlib.figure import Figure
from matplotlib.backends.backend_agg import FigureCanvasAgg
data = numpy.loadtxt(sys.argv[1], delimiter=',', skiprows=1)
station = data[:, 1]
channels = data[:, 5:]
width, height = int(sys.argv[2]), int(sys.argv[3])
figure = Figure(figsize=(width / 100.0, height / 100.0), dpi=100)
canvas = FigureCanvasAgg(figure)
axes = figure.add_subplot()
for k in range(channels.shape[1]):
    axes.plot(station, channels[:, k], linewidth=2)
axes.set_yscale('symlog', linthresh=1.0)
start = time.perf_counter()
canvas.draw()
elapsed = time.perf_counter() - start
print('lines=%d draw_ms=%.2f' % (channels.shape[1], elapsed * 1000))
"""


def write_data(folder, stations):
    with open(os.path.join(folder, 'survey.chn'), 'w', newline='') as out:
        out.write('Time,Width\r\n')
        for k in range(1, CHANNELS + 1):
            out.write('%g,%g\r\n' % (0.0001 * 1.3 ** k, 0.00001 * k))
    path = os.path.join(folder, 'survey.tem')
    rng = random.Random(7)
    with open(path, 'w', newline='') as out:
        out.write('LINE,STATION,EAST,NORTH,DEM,' + ','.join('CH%d' % k for k in range(1, CHANNELS + 1)) + '\r\n')
        for i in range(stations):
            wave = math.sin(i / 500.0)
            values = ['%.5g' % (10 ** (4 - k * 0.25) * (wave + rng.uniform(-0.2, 0.2))) for k in range(CHANNELS)]
            out.write('10,%d,%d,7000000,300,%s\r\n' % (i, 500000 + i, ','.join(values)))
    return path


def parse(text):
    return {key: float(value) for key, value in (part.split('=') for part in text.split())}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('build')
    parser.add_argument('--rounds', type=int, default=3)
    parser.add_argument('--stations', type=int, default=100000)
    args = parser.parse_args()
    probe = os.path.join(args.build, 'bench', 'tem_bench')
    with tempfile.TemporaryDirectory() as folder:
        path = write_data(folder, args.stations)
        ours, theirs, decay = [], [], []
        for _ in range(args.rounds):
            result = parse(subprocess.run([probe, path, str(WIDTH), str(HEIGHT)], check=True,
                                          capture_output=True, text=True).stdout)
            ours.append(result['total_ms'])
            decay.append(result['decay_ms'])
            result = parse(subprocess.run([PYTHON, '-c', MATPLOTLIB_DRAW, path, str(WIDTH), str(HEIGHT)], check=True,
                                          capture_output=True, text=True).stdout)
            theirs.append(result['draw_ms'])
    ours_ms, theirs_ms = statistics.median(ours), statistics.median(theirs)
    print('stations=%d channels=%d' % (args.stations, CHANNELS))
    print('tessaro redraw+render: %.1f ms (median of %d)' % (ours_ms, args.rounds))
    print('matplotlib symlog draw: %.1f ms' % theirs_ms)
    print('ratio: %.2f' % (ours_ms / theirs_ms))
    print('decay update: %.3f ms' % statistics.median(decay))


if __name__ == '__main__':
    main()
