#!/usr/bin/env python3
"""Prints the model-file line of each conductivity argument: " %11.5E" of log10(1 / c) for a
positive number, " 1.00000E+05" for anything else, each line ended by CR LF.

usage: log_resistivity.py CONDUCTIVITY...
"""
import math
import sys

out = []
for text in sys.argv[1:]:
    try:
        c = float(text)
    except ValueError:
        c = 0.0
    out.append(' %11.5E' % math.log10(1.0 / c) if c > 0 else ' 1.00000E+05')
sys.stdout.buffer.write(''.join(line + '\r\n' for line in out).encode('ascii'))
