"""A conditional update of a CSV file by the csv module: in every row after the header whose
conditions hold, the target column is set to a text, or has a number added or multiplied in
("%.15g"). Prints the number of matching rows.

Arguments: in out target (set|add|mul) value column op value [(and|or) column op value]
"""
import csv
import sys

from survey_numbers import number


def holds(cell, op, value):
    if op == "=":
        return cell.casefold() == value.casefold()
    if op == "!=":
        return cell.casefold() != value.casefold()
    a, b = number(cell), number(value)
    if a is None or b is None:
        return False
    return {">": a > b, ">=": a >= b, "<": a < b, "<=": a <= b}[op]


args = sys.argv[1:]
source, target_path, target, action, operand = args[0], args[1], int(args[2]), args[3], args[4]
first = (int(args[5]), args[6], args[7])
join, second = None, None
if len(args) > 8:
    join, second = args[8], (int(args[9]), args[10], args[11])

with open(source, newline="") as f:
    rows = list(csv.reader(f))
count = 0
for row in rows[1:]:
    match = holds(row[first[0]], first[1], first[2])
    if second:
        other = holds(row[second[0]], second[1], second[2])
        match = (match or other) if join == "or" else (match and other)
    if not match:
        continue
    count += 1
    if action == "set":
        row[target] = operand
        continue
    a, b = number(row[target]), number(operand)
    if a is None or b is None:
        continue
    row[target] = "%.15g" % (a + b if action == "add" else a * b)
with open(target_path, "w", newline="") as f:
    csv.writer(f, lineterminator="\n").writerows(rows)
print(count)
