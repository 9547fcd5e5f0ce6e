#pragma once
// ASEG-GDF helpers of the Tools menu: the .i3 import template written from a definition's
// lines, the field table and name list of a loaded definition, giving a header-less data file
// the names of its sibling .dfn, and the export of a table as fixed-width data with its
// definition file.

#include <string>
#include <string_view>
#include <vector>

#include "data/table/file_grid.h"

namespace tessaro {

// The bytes of an import template for the definition lines: one entry per field that a table
// load reads from them (an element count gives one per element), numbered from 0, with its
// format, null, label (NAME=, else the field's name) and unit (UNIT=, when declared). Each entry
// is a DATA line ending in LF alone and a CHAN line; entries and the four fixed lines each end
// with CR LF. Empty when the lines declare more than kMaxDefinitionNames fields.
std::string ImportTemplateBytes(const std::vector<std::string_view>& definitionLines);

// The field table of a loaded definition: "No,Field,Format,Width,Prec,Start,End,Range", then one
// row per field with its start and end columns (counted from 1) and "start-end".
std::vector<std::vector<std::string>> DfnFieldTable(const FileGrid& definition);

// The .nam file beside the table: its folder, base name and ".nam".
std::string NamPath(const FileGrid& table);

// Writes the table's field names, one a line, to NamPath. An empty text when written, else what
// to tell the user (a table without names writes nothing, so an existing list is kept).
std::string SaveNamFile(const FileGrid& table);

// Gives the table the names of its sibling .dfn (found ignoring case) as a new first raw line
// and splits it again. False, with the table as it was, when there is no sibling or it names
// no field.
bool TryDfnLoad(FileGrid& table);

// The definition file of an export to dataPath: its folder, base name and ".dfn".
std::string GdfDefinitionPath(const std::string& dataPath);

struct GdfExportResult {
  std::vector<std::string> defnLines;  // the DEFN lines, also written to the .dfn
  std::string definitionPath;
  std::string error;  // empty when both files were written
  bool Ok() const { return error.empty(); }
};

// Writes the table's DEFN lines (those of its own definition that declare no column before, then
// FileGrid::GdfDefnLines, then "END DEFN" and the definition's lines after it) to the definition
// file and its data rows (FileGrid::WriteFixedWidth) as fixed-width lines to dataPath, each through a temporary file; both replace their targets only
// when both were written, so a failure leaves the old files as they were (and shows a message).
GdfExportResult ExportGdf(FileGrid& table, const std::string& dataPath);

inline constexpr const char* kGdfCompleted = "Completed OK!";

}  // namespace tessaro
