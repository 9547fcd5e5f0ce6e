"""Correlation of the pairs (x,y per line, first line a header) by numpy.corrcoef, taking only the
rows whose two cells are numbers other than the null value -99999."""
import sys

import numpy
from survey_numbers import number


xs, ys = [], []
with open(sys.argv[1]) as f:
    next(f)
    for line in f:
        a, b = line.rstrip("\n").split(",")
        x, y = number(a), number(b)
        if x is not None and y is not None:
            xs.append(x)
            ys.append(y)
print(repr(numpy.corrcoef(xs, ys)[0, 1]))
