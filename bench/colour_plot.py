#!/usr/bin/python3
"""Colouring the XY plot of 10^6 and 10^7 points, against the plain plot of the same points.

A survey table (EASTING, NORTHING, LINE, MAG and nine more columns, about 134 bytes a row) is
opened in a shown main window (offscreen, with the program's status-bar progress); the probe
plots it plain, then chooses MAG in "Colour By:" as a user does. Each step reports its time,
the longest gap between two repaints of the window and between two turns of the event loop
while it runs, one repaint of the chart afterwards, and its peak memory above what the process
held before it. Each round is a fresh process; medians are reported. The tables are made in a
temporary folder (or --keep DIR) and never kept in the repository.

  bench/colour_plot.py BUILD_DIR [--rounds N] [--keep DIR] [--sizes 1000000,10000000]

BUILD_DIR is a Release build holding bench/colour_plot_probe.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from table_loads import parse  # noqa: E402


def write_table(path, rows):
    # Lines of 500 stations 12.5 m apart, 100 m between lines; MAG varies smoothly with a
    # fine ripple, so nearly every row holds a value of its own.
    with open(path, 'w', newline='') as out:
        out.write('FID,LINE,EASTING,NORTHING,LONGITUDE,LATITUDE,ELEV,MAG,RAD_K,RAD_U,RAD_TH,DTM,FLAG\r\n')
        chunk = []
        for r in range(rows):
            line, station = divmod(r, 500)
            chunk.append('%d,%d,%.2f,%.2f,%.7f,%.7f,%.2f,%.3f,%.3f,%.3f,%.3f,%.2f,%d\r\n' % (
                r, 10000 + line, 350000.0 + station * 12.5, 6400000.0 + line * 100.0,
                117.0 + station * 0.000131, -32.0 - line * 0.0009, 280.0 + (r % 977) * 0.11,
                57000.0 + (line % 311) * 1.7 + (station % 97) * 0.431 + (r % 13) * 0.001,
                (r % 331) * 0.013, (r % 173) * 0.021, (r % 211) * 0.017, 250.0 + (r % 541) * 0.07, r % 3))
            if len(chunk) == 100000:
                out.write(''.join(chunk))
                chunk = []
        out.write(''.join(chunk))


def run_probe(probe, path):
    done = subprocess.run([probe, path, 'MAG'], check=True, capture_output=True, text=True,
                          env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
    return parse(done.stdout)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('build')
    parser.add_argument('--rounds', type=int, default=3)
    parser.add_argument('--keep', help='folder for the tables, kept and reused between runs')
    parser.add_argument('--sizes', default='1000000,10000000')
    args = parser.parse_args()
    probe = os.path.join(args.build, 'bench', 'colour_plot_probe')
    if not os.access(probe, os.X_OK):
        sys.exit('no %s: build the benchmarks in Release first' % probe)
    folder = args.keep or tempfile.mkdtemp(prefix='tessaro-colour-plot-')
    os.makedirs(folder, exist_ok=True)

    print('machine: %d cores, load average %.1f; %d rounds, medians' % (os.cpu_count(), os.getloadavg()[0], args.rounds))
    print('%-10s %-7s %9s %12s %13s %13s %10s' % ('points', 'plot', 'time ms', 'repaint ms', 'longest gap ms',
                                                 'loop gap ms', 'peak MB'))
    try:
        for rows in [int(size) for size in args.sizes.split(',')]:
            path = os.path.join(folder, 'survey%d.csv' % rows)
            if not os.path.exists(path):
                write_table(path, rows)
            results = []
            for _ in range(args.rounds):
                results.append(run_probe(probe, path))
            for step, label in [('plain', 'plain'), ('colour', 'coloured')]:
                def median(key):
                    return statistics.median(r['%s_%s' % (step, key)] for r in results)
                print('%-10d %-7s %9.0f %12.0f %13.0f %13.0f %10.0f' % (
                    int(results[0]['plotted']), label, median('ms'), median('paint_ms'), median('gap_ms'),
                    median('turn_ms'), median('peak_bytes') / 1e6))
            if any(r['coloured'] < 2 for r in results):
                sys.exit('the points were not coloured')
            if not args.keep:
                os.remove(path)
    finally:
        if not args.keep:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == '__main__':
    main()
