#!/usr/bin/env python3
"""Checks a fixed MapInfo workspace against the original it was made from.

Every line that opens a table must name a path that exists (backslashes read as "/", each part
matched ignoring letter case, ".tab" added when the path has none, a relative path taken in the
fixed workspace's folder) unless it is named with --allow-missing, and must equal the original
line but for that path (the alias and everything else untouched). Every other line must equal
the original byte for byte, and both files must have the same number of lines.

usage: check_fixed_workspace.py ORIGINAL FIXED [--allow-missing PATH]...
"""
import os
import re
import sys

OPEN_TABLE = re.compile(rb'^(\s*open\s+table\s+)("(?:[^"]|"")*"|[^\s,]+)(.*)$', re.IGNORECASE)


def lines_of(path):
    lines = re.split(rb'\r\n|\r|\n', open(path, 'rb').read())
    return lines[:-1] if lines and lines[-1] == b'' else lines


def unquote(field):
    if field.startswith(b'"'):
        return field[1:-1].replace(b'""', b'"')
    return field


def find_ignoring_case(path):
    path = path.replace('\\', '/')
    if os.path.exists(path):
        return path
    parts = path.split('/')
    built = '/' if path.startswith('/') else ''
    for i, part in enumerate(parts):
        if not part:
            continue
        here = built or '.'
        candidate = os.path.join(built, part) if built else part
        if not os.path.exists(candidate):
            if not os.path.isdir(here):
                return None
            matches = sorted(n for n in os.listdir(here) if n.lower() == part.lower())
            if not matches:
                return None
            candidate = os.path.join(built, matches[0]) if built else matches[0]
        built = candidate
    return built


def exists(path, folder):
    candidates = [path, path + '.tab']
    if not (path.startswith('/') or path.startswith('\\')):
        candidates += [os.path.join(folder, path), os.path.join(folder, path) + '.tab']
    return any(find_ignoring_case(c) for c in candidates)


def main():
    original, fixed = sys.argv[1], sys.argv[2]
    allowed = set()
    args = sys.argv[3:]
    while args:
        if args[0] == '--allow-missing' and len(args) > 1:
            allowed.add(args[1].encode('utf-8', 'surrogateescape'))
            args = args[2:]
        else:
            print('unknown argument: ' + args[0], file=sys.stderr)
            return 2
    before, after = lines_of(original), lines_of(fixed)
    problems = []
    if not open(fixed, 'rb').read().endswith(b'\r\n'):
        problems.append('the fixed workspace does not end with CR LF')
    if len(before) != len(after):
        problems.append('line count %d, original %d' % (len(after), len(before)))
    folder = os.path.dirname(os.path.abspath(fixed))
    tables = 0
    for number, (old, new) in enumerate(zip(before, after), 1):
        opened_old, opened_new = OPEN_TABLE.match(old), OPEN_TABLE.match(new)
        if not opened_old:
            if old != new:
                problems.append('line %d changed: %r -> %r' % (number, old, new))
            continue
        if not opened_new:
            problems.append('line %d no longer opens a table: %r' % (number, new))
            continue
        tables += 1
        if opened_old.group(1) != opened_new.group(1) or opened_old.group(3) != opened_new.group(3):
            problems.append('line %d changed beside its path: %r -> %r' % (number, old, new))
        path = unquote(opened_new.group(2))
        if path in allowed:
            continue
        if not exists(path.decode('utf-8', 'surrogateescape'), folder):
            problems.append('line %d names a missing table: %r' % (number, path))
    for p in problems:
        print(p, file=sys.stderr)
    print('%d tables checked' % tables)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
