"""Numbers of table cells as the program reads them: a cell that is no number, or whose
single-precision value is the null value -99999, gives None."""
import struct


def number(text):
    try:
        value = float(text.strip())
    except ValueError:
        return None
    if struct.unpack("f", struct.pack("f", value))[0] == -99999.0:
        return None
    return value
