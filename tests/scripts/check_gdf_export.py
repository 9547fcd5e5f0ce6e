#!/usr/bin/env python3
"""Checks a fixed-width data file against its definition and the comma-separated source: reads
the DEFN lines of the definition, slices every data line at the declared widths, and compares
each field with the source cell (numbers to the declared decimals, texts trimmed). Every data
line must be exactly as long as the widths add up to. Prints "OK" or the differences.

usage: check_gdf_export.py DEFINITION DATA SOURCE_CSV
"""
import csv
import re
import sys

fields = []
with open(sys.argv[1], encoding='latin-1') as f:
    for line in f.read().splitlines():
        if not line.startswith('DEFN'):
            continue
        declaration = line.split('RT=;', 1)[1]
        if declaration.strip() == 'END DEFN':
            break
        name, form = declaration.split(':')[:2]
        form = re.split('[,:]', form)[0].strip()
        m = re.fullmatch(r'([AIF])(\d+)(?:\.(\d+))?', form)
        if not m:
            print('bad format', form)
            sys.exit(1)
        fields.append((name, m.group(1), int(m.group(2)), int(m.group(3) or 0)))

with open(sys.argv[3], newline='', encoding='latin-1') as f:
    source = list(csv.reader(f))[1:]
with open(sys.argv[2], 'rb') as f:
    data = f.read().decode('latin-1')
if not data.endswith('\r\n'):
    print('data does not end in CR LF')
lines = data.split('\r\n')[:-1]
total = sum(width for _, _, width, _ in fields)
problems = []
if len(lines) != len(source):
    problems.append('%d data lines for %d source rows' % (len(lines), len(source)))
for number, (line, row) in enumerate(zip(lines, source)):
    if len(line) != total:
        problems.append('line %d is %d long, not %d' % (number, len(line), total))
        continue
    start = 0
    for column, (name, kind, width, decimals) in enumerate(fields):
        text = line[start:start + width]
        start += width
        cell = row[column].strip()
        if kind == 'A':
            ok = text.strip() == cell
        elif kind == 'I':
            ok = int(text) == int(cell)
        else:
            ok = text.strip() == '%.*f' % (decimals, float(cell))
        if not ok:
            problems.append('line %d field %s: %r for %r' % (number, name, text, cell))
print('\n'.join(problems) if problems else 'OK')
