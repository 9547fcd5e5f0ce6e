#pragma once
// What the MapInfo exports of the loaded table share: the rows they read (the file streamed
// again, or the data grid as shown, in tools/ui), the request a window fills from its controls,
// the result it shows, and the save dialog every export proposes its table in.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/table/table_rows.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "platform/prompts.h"

namespace tessaro {

class FileGrid;

// The rows of a survey table, one at a time, with their fields by column index.
class SurveyRows {
 public:
  virtual ~SurveyRows() = default;
  // Moves to the next row; false after the last.
  virtual bool Next() = 0;
  // Field k of the current row; "" beyond the row.
  virtual std::string_view Field(int k) const = 0;
  // Work done so far and in all (bytes of a file, rows of a grid), for progress.
  virtual std::int64_t Done() const = 0;
  virtual std::int64_t Total() const = 0;
  // True where a row with an empty line cell belongs to no run (the grid's rows).
  virtual bool SkipsEmptyLine() const { return false; }
  // Field k read as a number by the double rule; DUMMY when it is no number.
  double Value(int k) const { return ToDouble(Field(k), DUMMY); }
  // Field k as a MapInfo table holds it: a null cell is an empty one.
  std::string_view WrittenField(int k) const { return WrittenCell(Field(k), NullValue()); }
  // The table's own null value (the grid's rows know none but the program's).
  virtual float NullValue() const { return DUMMY; }
};

// The rows of the loaded table from the first data row (counted from 1) on, as the table read
// them (see TableRows): the table's own rows when it holds all of its file, else the file at
// path read again by the table's split rule and definition.
class FileRows final : public SurveyRows {
 public:
  FileRows(const FileGrid& table, const std::string& path, int firstDataRow);
  // The lines of a file never loaded, each split as comma text.
  FileRows(const std::string& path, int firstDataRow);
  // Opens the file and skips the lines before the data; the error text when it cannot be read.
  std::string Open() { return rows_.Open(); }
  bool Next() override { return rows_.Next(); }
  std::string_view Field(int k) const override { return rows_.Field(k); }
  std::int64_t Done() const override { return rows_.Done(); }
  std::int64_t Total() const override { return rows_.Total(); }
  float NullValue() const override { return rows_.NullValue(); }
  // The current line without its line end.
  std::string_view Line() const { return rows_.Line(); }

 private:
  TableRows rows_;
};

// What a window passes to an export: the column roles (-1 for none), the first data row
// (counted from 1), the colour options, where the rows come from and where the table goes.
struct SurveyExportRequest {
  std::string inputPath;   // the file the streaming exports read again
  std::string outputPath;  // the .tab to write
  std::string clause;      // the CoordSys clause, outer blanks removed
  int xColumn = -1;
  int yColumn = -1;
  int lineColumn = -1;
  int linkColumn = -1;
  int colourColumn = -1;
  int firstDataRow = 2;
  bool rainbow = false;  // colour table 2 (rainbow), else 0 (pseudo-colour)
  bool invert = false;
};

// What an export did. error is for the window to show; it is empty when the writer has already
// said why it failed, and after a cancel.
struct SurveyExportResult {
  std::string written;  // the table written; "" when nothing was written
  std::size_t features = 0;
  std::string error;
  bool cancelled = false;
  bool Ok() const { return !written.empty(); }
};

// The save dialog of the MapInfo exports, proposing the table's base name + suffix ("_POINTS.tab")
// in the table's folder.
FileDialogRequest SaveDialogTab(const FileGrid& table, std::string_view suffix);
// The table's folder joined to its base name + suffix: where an export goes without a dialog.
std::string ProposedTabPath(const FileGrid& table, std::string_view suffix);

// "Error! make sure the X and Y are selected correclty!" and the flight paths' longer form.
extern const char* const kXYRolesError;
extern const char* const kLineXYRolesError;

}  // namespace tessaro
