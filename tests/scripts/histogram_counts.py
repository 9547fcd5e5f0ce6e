#!/usr/bin/env python3
"""Prints numpy.histogram's counts of the values in a file (one number per line) for the given
number of bins and range, comma-separated on one line.

usage: histogram_counts.py VALUES BINS LO HI
"""
import sys

import numpy

values = numpy.loadtxt(sys.argv[1], dtype=numpy.float64, ndmin=1)
counts, _ = numpy.histogram(values, int(sys.argv[2]), range=(float(sys.argv[3]), float(sys.argv[4])))
print(','.join(str(int(c)) for c in counts))
