#!/usr/bin/env python3
"""Carries out the MKDIR and COPY lines of a workspace copy batch with %DESTDIR% set to a
root folder, the way the command processor would, and checks that every file a COPY line
names arrives in its destination folder.

usage: run_copy_batch.py BATCH ROOT
Exit status 0 when every line was understood and every copied file arrived; 1 otherwise, with
the reasons on standard error.
"""
import glob
import os
import re
import shutil
import sys

MKDIR = re.compile(r'^IF NOT EXIST "([^"]*)" MKDIR "([^"]*)"$')
COPY = re.compile(r'^COPY "([^"]*)" "([^"]*)"$')


def main():
    batch_path, root = sys.argv[1], sys.argv[2]
    # The batch's own DESTDIR ends in a separator, and its lines rely on that.
    if not root.endswith('/'):
        root += '/'
    data = open(batch_path, 'rb').read()
    problems = []
    if not data.endswith(b'\r\n'):
        problems.append('the batch does not end with CR LF')
    lines = data.split(b'\r\n')[:-1]
    if any(b'\n' in line or b'\r' in line for line in lines):
        problems.append('a line ends with something other than CR LF')
    copied = 0
    for raw in lines:
        line = raw.decode('utf-8', 'surrogateescape')
        if line.startswith('REM') or line.startswith('SET DESTDIR='):
            continue
        made = MKDIR.match(line)
        if made:
            if made.group(1) != made.group(2):
                problems.append('MKDIR tests one folder and makes another: ' + line)
            os.makedirs(made.group(2).replace('%DESTDIR%', root), exist_ok=True)
            continue
        copy = COPY.match(line)
        if copy:
            source, target = copy.group(1), copy.group(2).replace('%DESTDIR%', root)
            if not target.endswith('/.'):
                problems.append('COPY target is not a folder: ' + line)
                continue
            folder = target[:-1]
            if not os.path.isdir(folder):
                problems.append('COPY target folder missing: ' + folder)
                continue
            files = [f for f in glob.glob(glob.escape(source[:-2]) + '.*') if os.path.isfile(f)]
            if not files:
                problems.append('COPY source matches no file: ' + source)
            for f in files:
                shutil.copy(f, folder)
                arrived = os.path.join(folder, os.path.basename(f))
                if not os.path.isfile(arrived):
                    problems.append('not copied: ' + f)
                copied += 1
            continue
        problems.append('line not understood: ' + line)
    for p in problems:
        print(p, file=sys.stderr)
    print('copied %d files' % copied)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
