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
// In the curve and "~A" lines a name's ".", ":" and blanks become "_", so that "Mag.nT" stays
// one mnemonic; a unit's ":" and blanks likewise. Cells and header lines are written as the
// bytes they are; an empty cell is written as the null value, so the values after it stay
// under their own curves. Lines end with CR LF; the file is written beside its name and moved
// into place.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

class FileGrid;

// name with ".", ":" and blanks (bytes up to 32) replaced by "_".
std::string LasMnemonic(std::string_view name);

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
