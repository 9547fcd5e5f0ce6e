#!/usr/bin/env python3
"""Reads a comma-separated file with Python's csv module and prints its cells: the cells of a
row joined by the unit separator (0x1F), one row a line.

usage: csv_cells.py FILE [tab]   (tab: the file is read with the tab-separated dialect)
"""
import csv
import sys

with open(sys.argv[1], newline='', encoding='utf-8', errors='surrogateescape') as f:
    dialect = 'excel-tab' if len(sys.argv) > 2 and sys.argv[2] == 'tab' else 'excel'
    for row in csv.reader(f, dialect=dialect):
        sys.stdout.write('\x1f'.join(row) + '\n')
