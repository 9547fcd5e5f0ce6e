#!/usr/bin/env python3
"""Reads a workbook with openpyxl and prints, per sheet, the line "sheet<TAB>name", then one line
per filled cell: its coordinate, its type (n number, s string, f formula) and its value, joined
by tabs. A formula anywhere also prints "formula<TAB>coordinate".

usage: xlsx_cells.py FILE
"""
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print('sheet\t' + sheet.title)
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            print('\t'.join((cell.coordinate, cell.data_type, repr(cell.value))))
            if cell.data_type == 'f':
                print('formula\t' + cell.coordinate)
