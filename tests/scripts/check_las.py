#!/usr/bin/env python3
"""Reads a LAS 2.0 file by the standard alone and prints what it holds, or the first problem.

Sections begin with "~" and are told apart by the letter after it; lines that start with "#" are
comments. ~V must come first and hold VERS (1.2 or 2.0) and WRAP NO; ~W holds NULL; every ~C
line is "MNEM.UNIT data : description", the mnemonic before the first ".", the unit from there to
the first blank; every line after ~A holds one number per curve, separated by blanks.

Output: "NULL <value>", then "CURVE <mnemonic> <unit>" per curve, then one line per data line
with its numbers joined by "," (written with 17 significant digits). Exit status 1 on a problem.

usage: check_las.py FILE
"""
import sys


def fail(text):
    print('ERROR ' + text)
    sys.exit(1)


def header_item(line):
    """Mnemonic, unit and value of a header line (the value ends at the line's last colon)."""
    dot = line.find('.')
    if dot < 0:
        fail('no "." in header line: ' + line)
    mnemonic = line[:dot].strip()
    rest = line[dot + 1:]
    blank = len(rest)
    for i, c in enumerate(rest):
        if c in ' \t':
            blank = i
            break
    unit = rest[:blank]
    colon = rest.rfind(':')
    if colon < 0:
        fail('no ":" in header line: ' + line)
    if colon < blank:  # "NAME.:description" - no unit, no value
        unit = rest[:colon]
        return mnemonic, unit, ''
    return mnemonic, unit, rest[blank:colon].strip()


with open(sys.argv[1], 'rb') as f:
    text = f.read().decode('latin-1')
lines = text.splitlines()

sections = []  # (letter, [lines])
for line in lines:
    stripped = line.strip()
    if stripped.startswith('~'):
        if len(stripped) < 2:
            fail('section without a letter')
        sections.append((stripped[1].upper(), []))
        if stripped[1].upper() == 'A':
            continue
    elif not sections:
        if stripped and not stripped.startswith('#'):
            fail('text before the first section: ' + line)
    elif sections[-1][0] == 'A':
        if stripped:
            sections[-1][1].append(stripped)
    elif stripped and not stripped.startswith('#'):
        sections[-1][1].append(line)

if not sections or sections[0][0] != 'V':
    fail('~V is not the first section')
letters = [letter for letter, _ in sections]
for needed in 'VWCA':
    if letters.count(needed) != 1:
        fail('%d ~%s sections' % (letters.count(needed), needed))
if letters[-1] != 'A':
    fail('~A is not the last section')
body = dict(sections)

version = {m.upper(): v for m, _, v in map(header_item, body['V'])}
if version.get('VERS') not in ('1.2', '2.0'):
    fail('VERS is %r' % version.get('VERS'))
if version.get('WRAP', '').upper() != 'NO':
    fail('WRAP is %r' % version.get('WRAP'))

well = {m.upper(): v for m, _, v in map(header_item, body['W'])}
if 'NULL' not in well:
    fail('no NULL in ~W')
null = float(well['NULL'])

curves = [header_item(line)[:2] for line in body['C']]
if not curves:
    fail('no curves')

print('NULL %.17g' % null)
for mnemonic, unit in curves:
    print('CURVE %s %s' % (mnemonic, unit))
for number, line in enumerate(body['A']):
    words = line.split()
    if len(words) != len(curves):
        fail('data line %d holds %d values for %d curves' % (number, len(words), len(curves)))
    try:
        values = [float(word) for word in words]
    except ValueError:
        fail('data line %d holds no numbers: %s' % (number, line))
    print(','.join('%.17g' % value for value in values))
