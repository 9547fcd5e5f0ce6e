#!/usr/bin/env python3
"""Writes the spreadsheet benchmark's cells with openpyxl's write-only mode and prints the
seconds it took (making the cells and saving), measured inside the process.

usage: openpyxl_write.py ROWS FILE
"""
import sys
import time

import openpyxl

rows = int(sys.argv[1])
start = time.perf_counter()
book = openpyxl.Workbook(write_only=True)
sheet = book.create_sheet('bench')
for row in range(rows):
    sheet.append(['L%d' % row] + [row * 0.25 + column for column in range(1, 9)] + ['text %d' % (row % 97)])
book.save(sys.argv[2])
print('%.6f' % (time.perf_counter() - start))
