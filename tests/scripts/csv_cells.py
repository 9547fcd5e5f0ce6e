#!/usr/bin/env python3
"""Reads a comma-separated file with Python's csv module and prints its cells: the cells of a
row joined by the unit separator (0x1F), one row a line.

usage: csv_cells.py FILE
"""
import csv
import sys

with open(sys.argv[1], newline='', encoding='utf-8', errors='surrogateescape') as f:
    for row in csv.reader(f):
        sys.stdout.write('\x1f'.join(row) + '\n')
