"""Least-squares line of the points in a file (x,y per line) by numpy: slope, intercept and R^2."""
import sys

import numpy

data = numpy.loadtxt(sys.argv[1], delimiter=",")
x, y = data[:, 0], data[:, 1]
slope, intercept = numpy.polyfit(x, y, 1)
r = numpy.corrcoef(x, y)[0, 1]
print(f"{slope!r},{intercept!r},{r * r!r}")
