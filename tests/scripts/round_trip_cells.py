#!/usr/bin/env python3
"""Reads tables written by the program with readers of their own formats and prints their cells,
for the round trip of the table writers: a .csv with Python's csv module (excel dialect), a .xlsx
with openpyxl (the first sheet).

For each file given: the line "file<TAB>path", then one line per row, its cells joined by the
unit separator (0x1F). A .csv cell is printed as read; a .xlsx cell as "" when empty,
"n:" + repr(value) for a number, "s:" + the text for a text, "?:" + repr(value) otherwise.
Texts are UTF-8; bytes that are not are kept through surrogate escapes.

usage: round_trip_cells.py FILE...
"""
import csv
import sys

import openpyxl

out = open(sys.stdout.fileno(), 'w', encoding='utf-8', errors='surrogateescape', newline='\n', closefd=False)


def xlsx_cell(value):
    if value is None:
        return ''
    if isinstance(value, bool):
        return '?:' + repr(value)
    if isinstance(value, (int, float)):
        return 'n:' + repr(float(value))
    if isinstance(value, str):
        return 's:' + value
    return '?:' + repr(value)


for path in sys.argv[1:]:
    out.write('file\t' + path + '\n')
    if path.endswith('.csv'):
        with open(path, newline='', encoding='utf-8', errors='surrogateescape') as f:
            for row in csv.reader(f, dialect='excel'):
                out.write('\x1f'.join(row) + '\n')
    elif path.endswith('.xlsx'):
        sheet = openpyxl.load_workbook(path, read_only=True).worksheets[0]
        for row in sheet.iter_rows(values_only=True):
            out.write('\x1f'.join(xlsx_cell(value) for value in row) + '\n')
out.flush()
