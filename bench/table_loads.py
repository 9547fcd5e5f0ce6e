#!/usr/bin/python3
"""Table, layer, log and grid loads against their anchors, and the Text page showing the table's
file, each in a fresh process.

Rounds run the loads interleaved (ours, then the anchor, and so on), so a change in the machine's
load hits both sides alike; the figures are the medians over the rounds.

  bench/table_loads.py BUILD_DIR [--rounds N] [--keep DIR] [--works table,layers,las,raster]

BUILD_DIR is a Release build holding bench/table_load_probe. The anchors need pandas (Debian's
python3-pandas, see scripts/setup-bench-deps) and ogr2ogr, ogrinfo and gdalinfo from gdal-bin.
The raster work loads a 10^8-cell .grd and takes its range and statistics' sums, against
`gdalinfo -stats` of the same cells as an .ers (its cached statistics removed before each run).
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

CSV_ROWS = 1000000
LAS_ROWS = 200000
LAS_CURVES = 20
POINTS = 100000
LINES = 10000
LINE_VERTICES = 100

PANDAS_LOAD = r"""
import sys, time
import pandas
def kib(key):
    for line in open('/proc/self/status'):
        if line.startswith(key + ':'):
            return int(line.split()[1])
base = kib('VmRSS')
start = time.perf_counter()
frame = pandas.read_csv(sys.argv[1])
elapsed = time.perf_counter() - start
print('load_ms=%.2f net_peak_bytes=%d rows=%d' % (elapsed * 1000, (kib('VmHWM') - base) * 1024, len(frame)))
"""


def write_csv(path):
    # 10^6 rows of 12 columns, about 100 MB: integers, decimals, coordinates and a text column.
    with open(path, 'w', newline='') as out:
        out.write('ID,Line,Fid,Easting,Northing,Elev,Mag,Rad,Ratio,Time,Flag,Name\r\n')
        for r in range(1, CSV_ROWS):
            out.write('%d,%d,%.1f,%.2f,%.2f,%.3f,%.4f,%.5f,%.7f,%.6f,%d,L%04d_%s\r\n' % (
                r, 1000 + r // 5000, r * 0.1, 512345.0 + (r % 5000) * 12.5, 6987654.0 + (r // 5000) * 100.0,
                250.0 + (r % 777) * 0.125, 57000.0 + (r % 1013) * 0.0625, (r % 997) * 0.01234,
                (r % 89) / 89.0, r * 0.000125, r % 3, 1000 + r // 5000, 'north' if r % 2 else 'south'))


def write_log(las_path, csv_path):
    # The same 200,000 x 20 numbers as a LAS log and as a comma-separated table.
    names = ['DEPT'] + ['C%d' % c for c in range(1, LAS_CURVES)]
    with open(las_path, 'w', newline='') as las, open(csv_path, 'w', newline='') as csv:
        las.write('~VERSION INFORMATION\r\n VERS. 2.0 : CWLS\r\n WRAP. NO : one line\r\n'
                  '~WELL INFORMATION\r\n NULL. -999.25 : null\r\n~CURVE INFORMATION\r\n')
        for name in names:
            las.write(' %s .M 00 000 00 00 : curve\r\n' % name)
        las.write('~A\r\n')
        csv.write(','.join(names) + '\r\n')
        for r in range(LAS_ROWS):
            cells = ['%.3f' % (100.0 + r * 0.05)] + ['%.4f' % ((r % 977) * 0.37 + c) for c in range(1, LAS_CURVES)]
            las.write(' '.join(cells) + '\r\n')
            csv.write(','.join(cells) + '\r\n')


def write_layers(folder):
    # The point and polyline tables, written by ogr2ogr from CSV with WKT geometry.
    with open(os.path.join(folder, 'points.csv'), 'w') as out:
        out.write('WKT,Name,Value,Count\n')
        for i in range(POINTS):
            out.write('"POINT (%g %g)",P%d,%g,%d\n' % (500000 + (i % 1000) * 10.5, 7000000 + (i // 1000) * 10.25,
                                                       i, i * 0.25, i))
    with open(os.path.join(folder, 'lines.csv'), 'w') as out:
        out.write('WKT,Name,Value,Count\n')
        for i in range(LINES):
            points = ','.join('%g %g' % (500000 + v * 3.5, 7000000 + i * 2.0 + (v % 7)) for v in range(LINE_VERTICES))
            out.write('"LINESTRING (%s)",L%d,%g,%d\n' % (points, i, i * 0.5, i))
    for name in ('points', 'lines'):
        subprocess.run(['ogr2ogr', '-f', 'MapInfo File', '-oo', 'KEEP_GEOM_COLUMNS=NO', '-a_srs', 'EPSG:28353',
                        os.path.join(folder, name + '.tab'), os.path.join(folder, name + '.csv')],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def parse(output):
    values = {}
    for pair in output.split():
        key, _, value = pair.partition('=')
        try:
            values[key] = float(value)
        except ValueError:
            values[key] = value
    return values


def run_probe(probe, mode, path):
    done = subprocess.run([probe, mode, path], check=True, capture_output=True, text=True,
                          env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
    return parse(done.stdout)


def run_pandas(path):
    done = subprocess.run(['/usr/bin/python3', '-c', PANDAS_LOAD, path], check=True, capture_output=True, text=True)
    return parse(done.stdout)


def run_ogrinfo(path):
    start = time.perf_counter()
    subprocess.run(['ogrinfo', '-al', '-q', '-ro', path], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return {'load_ms': (time.perf_counter() - start) * 1000}


def run_gdalinfo_stats(path):
    aux = path + '.aux.xml'
    if os.path.exists(aux):
        os.remove(aux)
    start = time.perf_counter()
    subprocess.run(['gdalinfo', '-stats', path], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return {'load_ms': (time.perf_counter() - start) * 1000}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('build')
    parser.add_argument('--rounds', type=int, default=5)
    parser.add_argument('--keep', help='folder for the data files, kept and reused between runs')
    parser.add_argument('--works', default='table,layers,las,raster',
                        help='comma-separated groups to measure: table, layers, las, raster')
    args = parser.parse_args()
    works = set(args.works.split(','))
    probe = os.path.join(args.build, 'bench', 'table_load_probe')
    if not os.access(probe, os.X_OK):
        sys.exit('no %s: build the benchmarks in Release first' % probe)

    folder = args.keep or tempfile.mkdtemp(prefix='tessaro-table-loads-')
    os.makedirs(folder, exist_ok=True)
    files = {name: os.path.join(folder, name) for name in
             ('table.csv', 'log.las', 'log.csv', 'points.tab', 'lines.tab', 'big.grd', 'big.ers')}
    if 'table' in works and not os.path.exists(files['table.csv']):
        write_csv(files['table.csv'])
    if 'las' in works and not os.path.exists(files['log.las']):
        write_log(files['log.las'], files['log.csv'])
    if 'layers' in works and not os.path.exists(files['lines.tab']):
        write_layers(folder)
    if 'raster' in works and not os.path.exists(files['big.ers']):
        subprocess.run([probe, 'make-raster', folder], check=True)

    # name -> (function, argument); each round runs them in this order.
    groups = {
        'table': [
            ('table', lambda: run_probe(probe, 'table', files['table.csv'])),
            ('pandas', lambda: run_pandas(files['table.csv'])),
            ('grid', lambda: run_probe(probe, 'grid', files['table.csv'])),
            ('text', lambda: run_probe(probe, 'text', files['table.csv'])),
        ],
        'layers': [
            ('layer points', lambda: run_probe(probe, 'layer', files['points.tab'])),
            ('ogrinfo points', lambda: run_ogrinfo(files['points.tab'])),
            ('layer lines', lambda: run_probe(probe, 'layer', files['lines.tab'])),
            ('ogrinfo lines', lambda: run_ogrinfo(files['lines.tab'])),
        ],
        'las': [
            ('las', lambda: run_probe(probe, 'table', files['log.las'])),
            ('las as csv', lambda: run_probe(probe, 'table', files['log.csv'])),
        ],
        'raster': [
            ('raster', lambda: run_probe(probe, 'raster', files['big.grd'])),
            ('gdalinfo', lambda: run_gdalinfo_stats(files['big.ers'])),
        ],
    }
    loads = [load for group in ('table', 'layers', 'las', 'raster') if group in works for load in groups[group]]
    results = {name: [] for name, _ in loads}
    loadavg = []
    for round_ in range(args.rounds):
        loadavg.append(os.getloadavg()[0])
        for name, load in loads:
            results[name].append(load())
        print('round %d of %d done' % (round_ + 1, args.rounds), file=sys.stderr)

    def median(name, key='load_ms'):
        return statistics.median(r[key] for r in results[name])

    print('machine: %d cores, load average %.1f to %.1f during the runs (median %.1f); %d rounds' % (
        os.cpu_count(), min(loadavg), max(loadavg), statistics.median(loadavg), args.rounds))
    print('%-52s %10s %10s %7s %8s' % ('work', 'ours', 'anchor', 'ratio', 'target'))
    rows = []
    if 'table' in works:
        rows += [
            ('100 MB CSV into FileGrid (ms) vs pandas.read_csv', median('table'), median('pandas'), 0.35),
            ('the same, then into the string grid (ms)', median('grid', 'total_ms'), median('pandas'), 0.5),
        ]
    if 'layers' in works:
        rows += [
            ('TabGrid load, 10,000 polylines x 100 (ms) vs ogrinfo', median('layer lines'), median('ogrinfo lines'),
             1.0),
            ('TabGrid load, 100,000 points (ms) vs ogrinfo', median('layer points'), median('ogrinfo points'), 0.7),
        ]
    if 'las' in works:
        rows.append(('LAS 200,000 x 20 (ms) vs the same as CSV', median('las'), median('las as csv'), 1.2))
    if 'raster' in works:
        rows.append(('10^8-cell .grd, range + sums (ms) vs gdalinfo -stats', median('raster'), median('gdalinfo'),
                     0.1))
    for label, ours, anchor, target in rows:
        print('%-52s %10.1f %10.1f %7.2f %8.2f' % (label, ours, anchor, ours / anchor, target))
    if 'table' in works:
        size = os.path.getsize(files['table.csv'])
        print('%-52s %10.2f %10.2f %7s %8.2f' % ('peak memory / file size, FileGrid (pandas)',
                                                  median('table', 'net_peak_bytes') / size,
                                                  median('pandas', 'net_peak_bytes') / size, '', 1.8))
        print('%-52s %10.2f %10s %7s %8.2f' % ('peak memory / file size, with the string grid',
                                               median('grid', 'net_peak_bytes') / size, '', '', 2.5))
        print('string grid transfer alone: %.1f ms (median)' % median('grid', 'transfer_ms'))
        print('Text page of the 100 MB CSV: %.1f ms (median; target 3000), %.1f ms of processor time, '
              'peak memory %.2f x the file size' % (
                  median('text'), median('text', 'cpu_ms'), median('text', 'net_peak_bytes') / size))
    if 'las' in works:
        print('LAS and the same as CSV, processor time of all threads: %.1f and %.1f ms (medians, ratio %.2f)' % (
            median('las', 'cpu_ms'), median('las as csv', 'cpu_ms'),
            median('las', 'cpu_ms') / median('las as csv', 'cpu_ms')))
    if 'raster' in works:
        times = [r['load_ms'] for r in results['raster']]
        print('grid load spread: %.1f to %.1f ms, max / median %.2f (target <= 1.5)' % (
            min(times), max(times), max(times) / median('raster')))
    if not args.keep:
        shutil.rmtree(folder)


if __name__ == '__main__':
    main()
