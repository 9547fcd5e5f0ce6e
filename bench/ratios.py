#!/usr/bin/python3
"""Every benchmark that has an anchor, in one table: the work, our time, the anchor's time, the
ratio, the goal, our peak memory and the load average the runs were taken at.

Each side runs as a fresh process; a round runs ours, then its anchor, work after work, so a change
in the machine's load hits both sides alike. The figures are medians over the rounds.

  bench/ratios.py [BUILD_DIR] [--quick] [--rounds N] [--keep DIR] [--works LIST]

BUILD_DIR (default build/release) is a Release build with the benchmarks (TESSARO_BENCH).
--quick runs the same works on smaller files (about a minute once the files exist).
--works picks some of: table, stats, window, raster, maketab, layers.

"ours" is the time our probe reports for the work itself (the load, the statistics, the open to
the first paint), except for MakeTab, which is timed as a whole process like ogr2ogr. "peak MB" is
our process's peak resident memory (/usr/bin/time -f %M). The anchors need pandas and numpy
(scripts/setup-bench-deps) and gdal-bin.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import table_loads  # noqa: E402
import window_open  # noqa: E402
from stats_vs_numpy import NUMPY_STATS  # noqa: E402

OGR_STYLE = 'SYMBOL(id:"font-sym-35",c:#000000,s:6pt,f:"Map Symbols")'
SIZES = {
    # rows of the 12-column tables, MakeTab points, polylines of 100 vertices, grid side
    'full': {'rows': 1000000, 'points': 1000000, 'lines': 10000, 'side': 10000},
    'quick': {'rows': 200000, 'points': 200000, 'lines': 2000, 'side': 4000},
}


def run(command, env=None):
    """Runs command as a fresh process: (stdout, wall seconds, peak resident MB).

    The peak comes from /usr/bin/time, a small parent: a child's peak counted from this script
    would start from this script's own, which the file writers make large.
    """
    with tempfile.TemporaryFile(mode='w+') as out, tempfile.NamedTemporaryFile(mode='r') as peak:
        start = time.perf_counter()
        done = subprocess.run(['/usr/bin/time', '-f', '%M', '-o', peak.name] + command, stdout=out,
                              stderr=subprocess.DEVNULL, env=env)
        seconds = time.perf_counter() - start
        if done.returncode != 0:
            raise RuntimeError('%s failed (%d)' % (' '.join(command), done.returncode))
        out.seek(0)
        return out.read(), seconds, int(peak.read().split()[-1]) / 1024.0


def probe_seconds(command, key='load_ms'):
    text, _, peak = run(command, env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
    return table_loads.parse(text)[key] / 1000.0, peak


def python_seconds(script, path):
    text, _, peak = run(['/usr/bin/python3', '-c', script, path])
    return table_loads.parse(text)['load_ms'] / 1000.0, peak


def process_seconds(command):
    _, seconds, peak = run(command)
    return seconds, peak


def gdalinfo_stats(path):
    aux = path + '.aux.xml'
    if os.path.exists(aux):
        os.remove(aux)
    return process_seconds(['gdalinfo', '-stats', path])


def write_raster(folder, side):
    """big.grd and big.ers (data file big): side x side float cells, every 997th one null."""
    import numpy
    rows, columns = numpy.mgrid[0:side, 0:side]
    cells = (((columns * 7 + rows * 13) % 10007) * 0.5).astype('<f4')
    cells[(columns + rows) % 997 == 0] = -1e32
    header = bytearray(512)
    header[0:20] = numpy.array([4, 2, side, side, 1], '<i4').tobytes()
    header[20:52] = numpy.array([25, 25, 500000, 7000000], '<f8').tobytes()
    with open(os.path.join(folder, 'big.grd'), 'wb') as grd:
        grd.write(header)
        grd.write(cells.tobytes())
    with open(os.path.join(folder, 'big'), 'wb') as data:
        data.write(cells.tobytes())
    with open(os.path.join(folder, 'big.ers'), 'w') as ers:
        ers.write('DatasetHeader Begin\n\tVersion = "6.0"\n\tDataSetType = ERStorage\n\tDataType = Raster\n'
                  '\tByteOrder = LSBFirst\n\tRasterInfo Begin\n\t\tCellType = IEEE4ByteReal\n'
                  '\t\tNullCellValue = -1e32\n\t\tNrOfLines = %d\n\t\tNrOfCellsPerLine = %d\n'
                  '\t\tNrOfBands = 1\n\t\tCellInfo Begin\n\t\t\tXdimension = 25\n\t\t\tYdimension = 25\n'
                  '\t\tCellInfo End\n\t\tRegistrationCoord Begin\n\t\t\tEastings = 500000\n'
                  '\t\t\tNorthings = %d\n\t\tRegistrationCoord End\n\tRasterInfo End\nDatasetHeader End\n'
                  % (side, side, 7000000 + side * 25))


def write_points(path, rows):
    with open(path, 'w', newline='') as out:
        out.write('Id,X,Y,Value\r\n')
        for i in range(rows):
            out.write('p%d,%.2f,%.2f,%d\r\n' % (i, 500000.0 + (i % 1000) * 1.25, 7000000.0 + (i // 1000) * 2.5,
                                               i % 97))


def prepare(folder, sizes, works, build):
    """The input files, written once per folder and size."""
    files = {}
    if works & {'table', 'stats'}:
        files['table'] = os.path.join(folder, 'table-%d.csv' % sizes['rows'])
        if not os.path.exists(files['table']):
            table_loads.CSV_ROWS = sizes['rows']
            table_loads.write_csv(files['table'])
    if 'window' in works:
        files['window'] = os.path.join(folder, 'window-%d.csv' % sizes['rows'])
        if not os.path.exists(files['window']):
            window_open.ROWS = sizes['rows']
            window_open.write_csv(files['window'])
    if 'raster' in works:
        raster = os.path.join(folder, 'raster-%d' % sizes['side'])
        os.makedirs(raster, exist_ok=True)
        if not os.path.exists(os.path.join(raster, 'big.ers')):
            if sizes['side'] == 10000:
                subprocess.run([os.path.join(build, 'bench', 'table_load_probe'), 'make-raster', raster], check=True)
            else:
                write_raster(raster, sizes['side'])
        files['grd'] = os.path.join(raster, 'big.grd')
        files['ers'] = os.path.join(raster, 'big.ers')
    if 'maketab' in works:
        files['points'] = os.path.join(folder, 'points-%d.csv' % sizes['points'])
        if not os.path.exists(files['points']):
            write_points(files['points'], sizes['points'])
        files['out'] = os.path.join(folder, 'out')
        os.makedirs(files['out'], exist_ok=True)
    if 'layers' in works:
        layers = os.path.join(folder, 'layers-%d' % sizes['lines'])
        os.makedirs(layers, exist_ok=True)
        if not os.path.exists(os.path.join(layers, 'lines.tab')):
            table_loads.LINES = sizes['lines']
            table_loads.POINTS = sizes['lines'] * 10
            table_loads.write_layers(layers)
        files['lines'] = os.path.join(layers, 'lines.tab')
    return files


def remove_table(tab):
    for extension in ('.tab', '.dat', '.map', '.id'):
        path = os.path.splitext(tab)[0] + extension
        if os.path.exists(path):
            os.remove(path)


def make_tab(bench, points, tab, all_columns):
    remove_table(tab)
    return process_seconds([bench, '--child-all' if all_columns else '--child', points, tab])


def ogr2ogr_tab(points, tab, all_columns):
    remove_table(tab)
    # Like with like: MakeTab writes "Link" from the first column (and, for all columns, every column
    # as Char 254), the same symbol for every point and the same projection. The CSV driver makes
    # the coordinate columns numbers, so they are cast back to text of that width.
    # -select keeps the style column from becoming a field of its own.
    select = 'Id AS Link' + (', Id, CAST(X AS character(254)) AS X, CAST(Y AS character(254)) AS Y, Value'
                             if all_columns else '')
    return process_seconds([
        'ogr2ogr', '-f', 'MapInfo File', '-a_srs', 'EPSG:28355', '-oo', 'X_POSSIBLE_NAMES=X', '-oo',
        'Y_POSSIBLE_NAMES=Y', '-select', 'Link' + (',Id,X,Y,Value' if all_columns else ''), '-sql', "SELECT %s, '%s' AS OGR_STYLE FROM \"%s\"" % (
            select, OGR_STYLE, os.path.splitext(os.path.basename(points))[0]), tab, points])


def works_table(build, files, sizes):
    probe = os.path.join(build, 'bench', 'table_load_probe')
    window = os.path.join(build, 'bench', 'window_open_probe')
    make_tab_bench = os.path.join(build, 'bench', 'make_tab_bench')
    rows = '{:,}'.format(sizes['rows'])
    side = sizes['side']
    cells = '10^8' if side == 10000 else '{:,}'.format(side * side)
    out = files.get('out', '')
    # (group, label, goal, ours, anchor); ours and anchor return (seconds, peak MB).
    return [
        ('table', '%s x 12 CSV into FileGrid vs pandas read_csv' % rows, 0.1,
         lambda: probe_seconds([probe, 'table', files['table']]),
         lambda: python_seconds(table_loads.PANDAS_LOAD, files['table'])),
        ('stats', 'Stats page of %s x 12 vs numpy mean+std+median' % rows, None,
         lambda: probe_seconds([probe, 'stats', files['table']]),
         lambda: python_seconds(NUMPY_STATS, files['table'])),
        ('window', 'open %s x 12 to painted XY plot vs pandas read_csv' % rows, 0.5,
         lambda: probe_seconds([window, files['window'], '--auto-plot'], 'total_ms'),
         lambda: python_seconds(table_loads.PANDAS_LOAD, files['window'])),
        ('raster', '%s-cell .grd load + stats vs gdalinfo -stats' % cells, 0.1,
         lambda: probe_seconds([probe, 'raster', files['grd']]),
         lambda: gdalinfo_stats(files['ers'])),
        ('raster', '%s-cell .ers load + stats vs gdalinfo -stats' % cells, 0.1,
         lambda: probe_seconds([probe, 'raster', files['ers']]),
         lambda: gdalinfo_stats(files['ers'])),
        ('maketab', 'MakeTab %s points vs ogr2ogr' % '{:,}'.format(sizes['points']), 0.3,
         lambda: make_tab(make_tab_bench, files['points'], os.path.join(out, 'ours.tab'), False),
         lambda: ogr2ogr_tab(files['points'], os.path.join(out, 'theirs.tab'), False)),
        ('maketab', 'MakeTab %s points, all columns vs ogr2ogr' % '{:,}'.format(sizes['points']), 0.3,
         lambda: make_tab(make_tab_bench, files['points'], os.path.join(out, 'ours_all.tab'), True),
         lambda: ogr2ogr_tab(files['points'], os.path.join(out, 'theirs_all.tab'), True)),
        ('layers', 'TabGrid %s polylines x 100 vs ogrinfo -al -q' % '{:,}'.format(sizes['lines']), 0.5,
         lambda: probe_seconds([probe, 'layer', files['lines']]),
         lambda: process_seconds(['ogrinfo', '-al', '-q', '-ro', files['lines']])),
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('build', nargs='?', default='build/release')
    parser.add_argument('--quick', action='store_true', help='smaller files, 3 rounds')
    parser.add_argument('--rounds', type=int)
    parser.add_argument('--keep', help='folder for the data files, kept and reused (default: a folder in /tmp)')
    parser.add_argument('--works', default='table,stats,window,raster,maketab,layers')
    args = parser.parse_args()
    sizes = SIZES['quick' if args.quick else 'full']
    rounds = args.rounds or (3 if args.quick else 5)
    works = set(args.works.split(','))
    for program in ('table_load_probe', 'window_open_probe', 'make_tab_bench'):
        if not os.access(os.path.join(args.build, 'bench', program), os.X_OK):
            sys.exit('no %s/bench/%s: build the benchmarks in Release first' % (args.build, program))
    folder = args.keep or os.path.join(tempfile.gettempdir(), 'tessaro-ratios')
    os.makedirs(folder, exist_ok=True)
    files = prepare(folder, sizes, works, args.build)

    rows = [row for row in works_table(args.build, files, sizes) if row[0] in works]
    results = [{'ours': [], 'anchor': [], 'peak': [], 'load': []} for _ in rows]
    # The .grd and .ers rows swap places every other round: a fresh process's first touch of its
    # memory costs more or less after what ran just before it (pandas, gdalinfo), and their
    # comparison should not depend on which of the two came first.
    raster = [i for i, row in enumerate(rows) if row[0] == 'raster']
    for round_ in range(rounds):
        order = list(range(len(rows)))
        if round_ % 2 == 1 and len(raster) == 2:
            order[raster[0]], order[raster[1]] = order[raster[1]], order[raster[0]]
        for row, result in ((rows[i], results[i]) for i in order):
            result['load'].append(os.getloadavg()[0])
            seconds, peak = row[3]()
            result['ours'].append(seconds)
            result['peak'].append(peak)
            result['anchor'].append(row[4]()[0])
        print('round %d of %d done' % (round_ + 1, rounds), file=sys.stderr)

    median = statistics.median
    print('%d rounds, medians; %d cores; %s sizes' % (rounds, os.cpu_count(), 'quick' if args.quick else 'full'))
    print('| %-56s | %8s | %10s | %6s | %5s | %8s | %8s |' % ('work', 'ours (s)', 'anchor (s)', 'ratio', 'goal',
                                                              'peak MB', 'load avg'))
    print('|%s|%s|%s|%s|%s|%s|%s|' % ('-' * 58, '-' * 10, '-' * 12, '-' * 8, '-' * 7, '-' * 10, '-' * 10))
    for row, result in zip(rows, results):
        ours, anchor = median(result['ours']), median(result['anchor'])
        print('| %-56s | %8.3f | %10.3f | %6.2f | %5s | %8.0f | %8.1f |' % (
            row[1], ours, anchor, ours / anchor, '%.1f' % row[2] if row[2] else '-', median(result['peak']),
            median(result['load'])))
    if 'raster' in works:
        grd = [r for row, r in zip(rows, results) if '.grd' in row[1]][0]
        ers = [r for row, r in zip(rows, results) if '.ers' in row[1]][0]
        print('| %-56s | %8.3f | %10.3f | %6.2f | %5s | %8s | %8.1f |' % (
            '.ers load + stats vs the .grd load of the same cells', median(ers['ours']), median(grd['ours']),
            median(ers['ours']) / median(grd['ours']), '1.2', '', median(ers['load'])))
    if 'stats' in works:
        print('Stats page goal: under 1 s for 10^6 x 12 (numpy is given its columns parsed; its load is not timed)')


if __name__ == '__main__':
    main()
