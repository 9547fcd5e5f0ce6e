#!/usr/bin/python3
"""The Stats page's work on a 10^6 x 12 table against numpy's mean, standard deviation and median
of the same columns, each in a fresh process with the table already loaded (the load is not timed
on either side).

Rounds run ours, then numpy, and so on, so a change in the machine's load hits both alike; the
figures are medians over the rounds, with the load average they were taken at.

  bench/stats_vs_numpy.py BUILD_DIR [--rounds N] [--keep DIR]

BUILD_DIR is a Release build holding bench/table_load_probe; the anchor needs numpy
(/usr/bin/python3's; the table is written by bench/table_loads.py's generator). Ours computes every column's statistics (count, nulls, sums, mean, sd,
cv, median, range, text shape) and builds the page's texts: more than numpy is asked for.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from table_loads import parse, run_probe, write_csv  # noqa: E402

NUMPY_STATS = r"""
import sys, time
import numpy
with open(sys.argv[1]) as table:
    names = table.readline().strip().split(',')
# Every column but the last (text) one, parsed by numpy's own reader.
matrix = numpy.loadtxt(sys.argv[1], delimiter=',', skiprows=1, usecols=range(len(names) - 1))
columns = [numpy.ascontiguousarray(matrix[:, c]) for c in range(matrix.shape[1])]
start = time.perf_counter()
for values in columns:
    numpy.mean(values)
    numpy.std(values)
    numpy.median(values)
elapsed = time.perf_counter() - start
print('load_ms=%.2f columns=%d' % (elapsed * 1000, len(columns)))
"""


def run_numpy(path):
    done = subprocess.run(['/usr/bin/python3', '-c', NUMPY_STATS, path], check=True, capture_output=True, text=True)
    return parse(done.stdout)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('build')
    parser.add_argument('--rounds', type=int, default=5)
    parser.add_argument('--keep', help='folder for the table, kept and reused between runs')
    args = parser.parse_args()
    probe = os.path.join(args.build, 'bench', 'table_load_probe')
    if not os.access(probe, os.X_OK):
        sys.exit('no %s: build the benchmarks in Release first' % probe)
    folder = args.keep or tempfile.mkdtemp(prefix='tessaro-stats-')
    os.makedirs(folder, exist_ok=True)
    table = os.path.join(folder, 'table.csv')
    if not os.path.exists(table):
        write_csv(table)

    ours, numpy_, loadavg = [], [], []
    for round_ in range(args.rounds):
        loadavg.append(os.getloadavg()[0])
        ours.append(run_probe(probe, 'stats', table))
        numpy_.append(run_numpy(table))
        print('round %d of %d done' % (round_ + 1, args.rounds), file=sys.stderr)

    ours_ms = statistics.median(r['load_ms'] for r in ours)
    anchor_ms = statistics.median(r['load_ms'] for r in numpy_)
    print('machine: %d cores, load average %.1f to %.1f during the runs (median %.1f); %d rounds' % (
        os.cpu_count(), min(loadavg), max(loadavg), statistics.median(loadavg), args.rounds))
    print('%-48s %10s %10s %7s' % ('work', 'ours', 'anchor', 'ratio'))
    print('%-48s %10.1f %10.1f %7.2f' % ('Stats page of 10^6 x 12 (ms) vs numpy mean+std+median', ours_ms,
                                         anchor_ms, ours_ms / anchor_ms))
    print('  ours: compute %.1f ms, texts %.1f ms (medians)' % (
        statistics.median(r['compute_ms'] for r in ours), statistics.median(r['texts_ms'] for r in ours)))


if __name__ == '__main__':
    main()
