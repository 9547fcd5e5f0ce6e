#!/usr/bin/python3
"""A 10^6-row table opened in the main window against pandas.read_csv, each in a fresh process.

Rounds run ours, then pandas, and so on; the figures are the medians over the rounds. Ours goes
from the command line to the first painted page as a user meets it: "Auto plot on load" ticked, as
the program starts, so the XY plot of the columns the header names choose is drawn and shown (--table-page: the
item unticked and the "CSV DATA" page painted); column sizing on. The probe then times "Copy All"
and the selection statistics of one whole column.

  bench/window_open.py BUILD_DIR [--rounds N] [--keep DIR] [--table-page]

BUILD_DIR is a Release build holding bench/window_open_probe; pandas is Debian's python3-pandas
(scripts/setup-bench-deps).
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from table_loads import parse, run_pandas  # noqa: E402

ROWS = 1000000


def write_csv(path):
    # 12 columns, about 100 MB: integers, coordinates, floats of 2 to 7 decimals, an exponent
    # column and a short text column.
    with open(path, 'w', newline='') as out:
        out.write('ID,Line,Easting,Northing,Lon,Lat,Elev,Mag,Rad,Ratio,Cond,Name\r\n')
        for r in range(1, ROWS):
            out.write('%d,%d,%.2f,%.2f,%.7f,%.7f,%.3f,%.4f,%.5f,%.6f,%.4E,%s%d\r\n' % (
                r, 1000 + r // 5000, 512345.0 + (r % 5000) * 12.5, 6987654.0 + (r // 5000) * 100.0,
                135.0 + (r % 5000) * 0.0001234, -27.0 - (r // 5000) * 0.0009, 250.0 + (r % 777) * 0.125,
                57000.0 + (r % 1013) * 0.0625, (r % 997) * 0.01234, (r % 89) / 89.0,
                (1 + r % 97) * 10.0 ** (r % 9 - 4), 'ns'[r % 2], r % 10))


def run_probe(probe, path, auto_plot=True):
    done = subprocess.run([probe, path] + (['--auto-plot'] if auto_plot else []), check=True, capture_output=True, text=True,
                          env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
    return parse(done.stdout)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('build')
    parser.add_argument('--rounds', type=int, default=3)
    parser.add_argument('--keep', help='folder for the data file, kept and reused between runs')
    parser.add_argument('--table-page', action='store_true', help='"Auto plot on load" unticked')
    args = parser.parse_args()
    probe = os.path.join(args.build, 'bench', 'window_open_probe')
    if not os.access(probe, os.X_OK):
        sys.exit('no %s: build the benchmarks in Release first' % probe)

    folder = args.keep or tempfile.mkdtemp(prefix='tessaro-window-open-')
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, 'table.csv')
    if not os.path.exists(path):
        write_csv(path)

    ours, pandas = [], []
    loadavg = []
    for round_ in range(args.rounds):
        loadavg.append(os.getloadavg()[0])
        ours.append(run_probe(probe, path, not args.table_page))
        pandas.append(run_pandas(path))
        print('round %d of %d done' % (round_ + 1, args.rounds), file=sys.stderr)

    def median(results, key):
        return statistics.median(r[key] for r in results)

    size = os.path.getsize(path)
    anchor = median(pandas, 'load_ms')
    print('file: %d rows x 12 columns, %.1f MB; machine: %d cores, load average %.1f to %.1f; %d rounds' % (
        ROWS, size / 1e6, os.cpu_count(), min(loadavg), max(loadavg), args.rounds))
    print('%-58s %10s' % ('work (medians)', 'ms'))
    for key, label in [('load_ms', 'reading and splitting the file'),
                       ('grid_ms', 'the rows into the data grid'),
                       ('rest_ms', 'field lists, automatic plot, recent files, column sizing, presets'),
                       ('fields_ms', '  of which the field lists (timed again alone)'),
                       ('sizing_ms', '  of which one column sizing (timed again alone)'),
                       ('paint_ms', 'showing the window to its first paint'),
                       ('total_ms', 'command line to the painted page')]:
        print('%-58s %10.1f' % (label, median(ours, key)))
    print('%-58s %10.1f' % ('pandas.read_csv', anchor))
    print('%-58s %10.2f   (target <= 0.5)' % ('ratio ours / pandas', median(ours, 'total_ms') / anchor))
    print('%-58s %10.2f   (pandas %.2f)' % ('peak memory / file size', median(ours, 'net_peak_bytes') / size,
                                            median(pandas, 'net_peak_bytes') / size))
    print('%-58s %10.1f   (target <= 1000)' % ('"Copy All" of the grid', median(ours, 'copy_all_ms')))
    print('%-58s %10.1f   (target <= 100)' % ('selection statistics of one whole column',
                                               median(ours, 'column_stats_ms')))
    if not args.keep:
        shutil.rmtree(folder)


if __name__ == '__main__':
    main()
