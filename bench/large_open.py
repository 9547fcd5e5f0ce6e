#!/usr/bin/python3
"""A 2*10^6-row table (about 217 MB, past the large-file question) named on the command line of
a fresh main window, against pandas.read_csv of the same file, each in a fresh process.

The question is answered "Yes". Ours is timed from the making of the window: when the window is
first painted and when the load's progress is first shown (both wanted within 1 s), and until
the file is loaded, the first XY plot drawn and the page painted. The probe then checks that the
first plot and the Stats page cover every row. Medians over the rounds; the data file is made in
a temporary folder (or --keep DIR) and never kept in the repository.

  bench/large_open.py BUILD_DIR [--rounds N] [--keep DIR]

BUILD_DIR is a Release build holding bench/large_open_probe; pandas is Debian's python3-pandas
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
import window_open  # noqa: E402
from table_loads import parse, run_pandas  # noqa: E402

ROWS = 2000000


def run_probe(probe, path):
    done = subprocess.run([probe, path], check=True, capture_output=True, text=True,
                          env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
    return parse(done.stdout)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('build')
    parser.add_argument('--rounds', type=int, default=3)
    parser.add_argument('--keep', help='folder for the data file, kept and reused between runs')
    args = parser.parse_args()
    probe = os.path.join(args.build, 'bench', 'large_open_probe')
    if not os.access(probe, os.X_OK):
        sys.exit('no %s: build the benchmarks in Release first' % probe)

    folder = args.keep or tempfile.mkdtemp(prefix='tessaro-large-open-')
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, 'table2m.csv')
    if not os.path.exists(path):
        window_open.ROWS = ROWS
        window_open.write_csv(path)

    ours, pandas = [], []
    loadavg = []
    for round_ in range(args.rounds):
        loadavg.append(os.getloadavg()[0])
        ours.append(run_probe(probe, path))
        pandas.append(run_pandas(path))
        print('round %d of %d done' % (round_ + 1, args.rounds), file=sys.stderr)

    def median(results, key):
        return statistics.median(r[key] for r in results)

    size = os.path.getsize(path)
    rows = ROWS - 1
    covered = all(int(r['rows']) == rows and int(r['plotted']) == rows and int(r['stats_count']) == rows
                  for r in ours)
    print('file: %d data rows x 12 columns, %.1f MB; machine: %d cores, load average %.1f to %.1f; %d rounds' % (
        rows, size / 1e6, os.cpu_count(), min(loadavg), max(loadavg), args.rounds))
    print('%-58s %10s' % ('work (medians)', 'ms'))
    for key, label, target in [('shown_ms', 'the window first painted', '(target <= 1000)'),
                               ('progress_ms', 'the load\'s progress shown', '(target <= 1000)'),
                               ('open_ms', 'window made, file loaded, first XY plot drawn', ''),
                               ('total_ms', 'and the page painted', ''),
                               ('stats_ms', 'the Stats page (every column)', '')]:
        print('%-58s %10.1f   %s' % (label, median(ours, key), target))
    anchor = median(pandas, 'load_ms')
    print('%-58s %10.1f' % ('pandas.read_csv', anchor))
    print('%-58s %10.2f' % ('ratio ours (page painted) / pandas', median(ours, 'total_ms') / anchor))
    print('%-58s %10.2f   (pandas %.2f)' % ('peak memory / file size, page painted',
                                            median(ours, 'open_peak_bytes') / size,
                                            median(pandas, 'net_peak_bytes') / size))
    print('%-58s %10.2f' % ('peak memory / file size, with the Stats page', median(ours, 'net_peak_bytes') / size))
    print('%-58s %10s' % ('first plot and Stats page cover every row', 'yes' if covered else 'NO'))
    if not args.keep:
        shutil.rmtree(folder)
    if not covered:
        sys.exit(1)


if __name__ == '__main__':
    main()
