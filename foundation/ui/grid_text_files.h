#pragma once
// The places where paths and text files meet a string grid.

#include <string>
#include <string_view>

namespace tessaro {

class MyFile;
class ProgressTask;
class StringGrid;

// text after applying the grid's rows (first non-fixed row to the last) as replacements of
// column 0 by column 1, ignoring case (see ApplyReplacements); "" when grid is null or has not
// exactly 2 columns.
std::string ApplyGridReplacements(std::string_view text, const StringGrid* grid);

// Reads every remaining line of an open file into grid, one row per line number and its comma
// fields as cells; the grid is sized once, as wide as the widest line (at least 1 x 1). Rows of
// lines read before the call stay empty. Does nothing when the file is not open. progress, when
// given, hears the bytes read so far.
void LoadIntoGrid(MyFile& file, StringGrid& grid, ProgressTask* progress = nullptr);

}  // namespace tessaro
