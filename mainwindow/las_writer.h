#pragma once
// A table saved as a LAS 2.0 log (one line per depth step) that LAS readers, ours included,
// read back with the table's names, units, null value and rows:
//
//   the header          a log's own lines up to and with its curve-section line; for any other
//                       table a short header of version, well (STRT, STOP, STEP, NULL) and
//                       the curve-section line
//   curve lines         "NAME.UNIT" left-aligned in 25 characters, ":" and the name
//   "#" and 60 "-"
//   "~A NAME    ..."    every name followed by four blanks
//   data lines          every row from the first data row: two blanks before each cell
//
// The curve and "~A" lines name the curves by LasMnemonics (format_names.h): "Mag.nT" stays one
// mnemonic, and "Mag.nT" beside "Mag_nT" gives "Mag_nT" and "Mag_nT_2"; a unit's ":" and blanks
// become "_". Numbers and header lines are written as the bytes they are; a cell that is null
// in the table (empty, the table's null value or -99999) is written as the declared NULL value,
// so the values after it stay under their own curves; a text cell has its blanks, commas and
// double quotes written as "_" (LasTextCell), so it stays one value. Lines end with CR LF; the
// file is written beside its name and moved into place.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/format_names.h"

namespace tessaro {

class FileGrid;

// The null value as written in a log: the shortest text that reads back as the same float.
std::string LasNullText(float nullValue);

// The header lines the save starts with (through the curve-section line).
std::vector<std::string> LasSaveHeader(const FileGrid& table);

// Every line of the saved log but the data lines.
std::vector<std::string> LasSaveLeadLines(const FileGrid& table);

// Called now and then with the number of data rows written.
using LasRowsWritten = std::function<void(std::int64_t)>;

// Writes the log to path; "" when saved, else the reason (naming the file).
std::string SaveLasFile(const FileGrid& table, const std::string& path, const LasRowsWritten& progress = {});

}  // namespace tessaro
