#!/usr/bin/python3
"""Times numpy.histogram on an already-parsed float64 array, for bench/histogram_bench.

Reads VALUES (raw little-endian float64), calls numpy.histogram(values, BINS, range=(LO, HI))
ROUNDS times and prints the fastest call's seconds.

  bench/histogram_numpy.py VALUES BINS LO HI [ROUNDS]
"""
import sys
import time

import numpy

values = numpy.fromfile(sys.argv[1], dtype='<f8')
bins, lo, hi = int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 3
best = float('inf')
for _ in range(rounds):
    start = time.perf_counter()
    numpy.histogram(values, bins, range=(lo, hi))
    best = min(best, time.perf_counter() - start)
print('%.6f' % best)
