"""The rounds shared by the chart benchmarks against matplotlib: a table written once, then our
probe and matplotlib's drawing script run in alternating fresh processes, each printing its own
times as "key=value" pairs on a line holding "points=".
"""

import argparse
import os
import subprocess
import sys
import tempfile

# Debian's interpreter, which sees Debian's matplotlib, when there is one.
PYTHON = '/usr/bin/python3' if os.path.exists('/usr/bin/python3') else sys.executable


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument('build')
    parser.add_argument('--rounds', type=int, default=3)
    parser.add_argument('--rows', type=int, default=1000000)
    return parser.parse_args()


def run(command):
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    line = [l for l in output.splitlines() if 'points=' in l][-1]
    return {k: float(v) for k, v in (pair.split('=') for pair in line.split())}


def measure(args, probe_name, write_table, draw_script, width, height):
    """Our probe's and matplotlib's results of every round."""
    probe = os.path.join(args.build, 'bench', probe_name)
    with tempfile.TemporaryDirectory() as folder:
        table = os.path.join(folder, 'table.csv')
        write_table(table, args.rows)
        script = os.path.join(folder, 'draw.py')
        with open(script, 'w') as out:
            out.write(draw_script)
        ours, theirs = [], []
        for _ in range(args.rounds):
            ours.append(run([probe, table, str(width), str(height)]))
            theirs.append(run([PYTHON, script, table, str(width), str(height)]))
    return ours, theirs
