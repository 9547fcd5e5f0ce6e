#pragma once
// FileGrid: one text table in memory, the lines of a file as read (the raw lines) and the same
// lines split into cells (the rows). Every text-based reader loads its file as a FileGrid and
// reads its cells; the main window shows a copy of the cells in its string grid.
//
// Row r normally comes from raw line r (an empty last raw line has no row). Rows may be shorter
// or longer than the column count, which is the widest row's cell count. Reading never fails on
// bounds: a cell outside the table is "" and the number readers return their default.
//
// The kind of file decides what Parse does after splitting (see definition_readers.h): DFN and
// NAM definition files yield field names; LAS logs and TEM files go to hooks that keep them as
// plain text until their readers exist.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/table/definition_readers.h"
#include "data/table/line_store.h"
#include "data/table/mesh.h"
#include "foundation/comma_text.h"
#include "foundation/field_type.h"
#include "foundation/file_paths.h"
#include "foundation/geometry.h"
#include "foundation/stats.h"
#include "platform/cell_row.h"

namespace tessaro {

// The null value a delimited-text table starts with; kept as the nearest float, -99999.9921875.
inline constexpr float kTableNullValue = -99999.99f;
// Lines read in header-only mode.
inline constexpr int kHeaderOnlyLines = 10;

// A distinct cell text with the rows where it occurs: min the first, max the last, count how often.
struct DistinctValue {
  std::string text;
  MinMax rows;
};

// The distinct non-empty texts of cellAt(row) for rows first (0 when negative) to end - 1, in
// order of first appearance. The views cellAt returns must stay valid during the call.
template <class CellAt>
std::vector<DistinctValue> DistinctInOrder(int first, int end, CellAt cellAt) {
  std::vector<DistinctValue> values;
  std::unordered_map<std::string_view, std::size_t> seen;
  for (int row = first < 0 ? 0 : first; row < end; ++row) {
    const std::string_view cell = cellAt(row);
    if (cell.empty()) continue;
    auto [it, added] = seen.try_emplace(cell, values.size());
    if (added) values.push_back({std::string(cell), MinMax{}});
    values[it->second].rows.Add(row);
  }
  return values;
}

class TEMHeader;
class TextFileWriter;

// The outcome of rewriting an IP receiver header: whether the file was rewritten, the backup
// made first, and the text to show (the refusal or failure when not saved).
struct BinHeaderFix {
  bool saved = false;
  std::string backupPath;
  std::string message;
};

class FileGrid {
 public:
  // An empty table; nothing is loaded.
  FileGrid();
  // A table loaded from path at once with the default splitting rule.
  explicit FileGrid(const std::string& path);
  ~FileGrid();
  FileGrid(const FileGrid&) = delete;
  FileGrid& operator=(const FileGrid&) = delete;
  FileGrid(FileGrid&&) noexcept;
  FileGrid& operator=(FileGrid&&) noexcept;

  // ---- Loading ----
  // Reads path (the whole file, or its first kHeaderOnlyLines lines with headerOnly), sets the
  // kind flags from the extension, attaches a sibling definition to a .dat file and parses.
  // A missing file gives an empty table silently; a read failure shows "Problem Reading File"
  // for 5 s through the prompts and keeps what was read.
  void Load(const std::string& path);
  // Gives a .dat file its column names from a sibling .dfn (else .nam), found ignoring case:
  // the names become raw line 0. Nothing for other files. A .dfn that names no field (empty,
  // unreadable) is told through the prompts, and the columns are named Field1, Field2... so
  // that the first record stays data.
  void AttachDefinition();
  // Reads the sibling .dfn at definitionPath; false when it declares no field for this file.
  bool AttachDfn(const std::string& definitionPath);
  // Puts the names in front of the lines as row 0, with their field types.
  void AttachNames(std::vector<std::string> definitionNames, std::vector<FieldType> definitionTypes);
  // Rebuilds the rows from the raw lines by the selected split rule, then runs the kind's reader.
  void Parse();
  // Makes the table a plain delimited table: clears the LAS, TEM and definition flags, the LAS
  // header lines, the TEM header and the definition's names and field types, so that the next
  // Parse reads text that came from elsewhere (typed, pasted) by the split rule alone.
  void ForgetKind();
  // The rule the delimiter flags select: tab, else strict comma, else the custom separator's
  // first character, else comma text.
  SplitRule SelectedRule() const;
  // Rows from every raw line split by rule (an empty last raw line makes none); the column
  // count becomes the widest row's, the row count the number of rows. The lines are split on
  // all cores into large blocks; cells of lines read from the file point into its text.
  void SplitLines(SplitRule rule) { SplitRows(rule, 0, 0); }
  // SplitLines, and in the same pass the column statistics of columns 0 to columns - 1 from row
  // statsFrom on, made fresh as ComputeColumnStats makes them (each cell read once for both).
  // Returns whether a line from statsFrom on is a LAS comment line (IsLasCommentLine, looked for
  // only with columns > 0), which a log drops before splitting again.
  bool SplitLinesWithStats(SplitRule rule, int columns, int statsFrom) {
    return SplitRows(rule, columns, statsFrom);
  }

  // ---- Cells (Cell access never fails on bounds) ----
  bool IsValidRow(int row) const { return row >= 0 && row < rowCount && row < RowsHeld(); }
  bool IsValidColumn(int column) const { return column >= 0 && column < columnCount; }
  // The row's cells; an empty row for a row that is not valid.
  const CellRow& RowStrings(int row) const;
  // The cell's text; "" outside the table or beyond a short row.
  std::string Cell(int column, int row) const { return std::string(CellView(column, row)); }
  // As Cell, without a copy; valid until the row changes.
  std::string_view CellView(int column, int row) const;
  // The cell by the single-precision number rule; DUMMY for an empty cell or no number.
  double CellFloat(int column, int row) const;
  // The cell by the double number rule; DUMMY for an empty cell or no number.
  double CellDouble(int column, int row) const;
  // The cell by the integer rule; defaultValue when it is not an integer.
  std::int32_t CellInt(int column, int row, std::int32_t defaultValue) const;
  // Raw line index; "" outside the raw lines.
  std::string RawLine(int index) const { return std::string(rawLines.Line(index)); }
  // Replaces an existing cell; nothing when the cell does not exist.
  void PutCell(int column, int row, std::string_view text);
  // Replaces an existing cell; a column equal to the row's cell count appends the cell, and
  // "," and the cell as comma text to the raw line; nothing otherwise.
  void SetCell(int column, int row, std::string_view text);
  // Removes the row and its raw line; nothing for a row that is not valid.
  void DeleteRow(int row);
  // Drops every row; column and row counts 0.
  void ClearRows();
  // Empties the raw lines, the names and the field types.
  void ClearLists();
  // Replaces the rows by copies of cells (one per row) and appends, per row, its comma text as
  // a raw line; header row 0, first data row 1, the default null value.
  void AppendRowsFrom(const std::vector<CellRow>& cells, int columns);
  // True when the cell read as a number equals the table's null value (as 32-bit floats).
  bool IsNullCell(int column, int row) const;
  // The null values of a column: the table's, and the one its definition declares ("NULL=" of
  // an ASEG-GDF field; NaN when none or for a column without a definition). Statistics,
  // histogram, colouring and plots leave out the numbers its Matches names.
  NullValues ColumnNullValues(int column) const;

  // ---- Saving (files are written beside the target and moved into place) ----
  // Comma text of every row, or of the columns whose header cell equals one of the
  // comma-separated names; with dropNull, rows (but the header row) holding a null selected
  // cell are left out. An empty path means path + ".csv". False, after a message, on failure.
  bool SaveCsv(const std::string& path, const std::string& columnNames, bool dropNull);
  // The data rows (from the first data row: a log's units row is no record), each the
  // FormattedCell texts of every column, the elements of an array in one shared format. False
  // for an empty path, or after a message when the file cannot be written.
  bool SaveFixedWidth(const std::string& path);
  // Those rows into out, which the caller finishes or commits.
  void WriteFixedWidth(TextFileWriter& out);
  // The ASEG-GDF "DEFN" lines of the fields WriteFixedWidth writes, numbered from 1: one per
  // column, or one per array of the table's definition whose elements stand together in order
  // under their names ("WAVE:15F12.6"). Names by GdfFieldNames; every number field declares the
  // null its empty and null cells are written as (NULL=), a log's curves their units (UNIT=),
  // and a field of the table's definition keeps the attributes it gave.
  std::vector<std::string> GdfDefnLines();
  // The raw lines with CR LF ends; false, with error naming the file and the reason, when they
  // could not be written (the old file is then as it was).
  bool SaveLines(const std::string& path, std::string& error) const;

  // ---- Searches ----
  // First cell, row by row from startRow and column by column from startColumn (restricted to
  // column / row when not -1), equal to text ignoring case (exact), else containing it or, with
  // startsWith, starting with it (ignoring case; an empty text never matches then). found is the
  // matching cell, or the cell of valueColumn in that row when valueColumn is valid.
  bool FindValue(std::string_view text, std::string& found, int& column, int& row, bool exact,
                 int inColumn = -1, int inRow = -1, int valueColumn = -1, int startColumn = 0,
                 int startRow = 0, bool startsWith = false) const;
  // First raw line (among as many as there are rows) equal to (exact) or containing text,
  // with or without case; index -1 and false when none.
  bool FindLine(std::string_view text, int& index, bool exact, bool caseSensitive) const;
  // FindLine, then line := raw line index + offset ("" outside, or when nothing matched).
  bool FindLineText(std::string_view text, int& index, std::string& line, int offset, bool exact,
                    bool caseSensitive) const;
  // First column whose cell in row (all rows when -1) contains, or starts with, text ignoring case.
  bool FindColumn(std::string_view text, int& column, int row, bool startsWith) const;
  // The column's distinct non-empty texts from firstRow (0 when negative), ascending by bytes.
  std::vector<DistinctValue> DistinctValues(int column, int firstRow) const;
  // Walking down from the first data row, removes each row whose group cell equals the run's
  // group and whose value cell equals the previous row's value (both ignoring case by the
  // locale). False when a column is not valid.
  bool RemoveSequentialDuplicates(int groupColumn, int valueColumn);
  // Removes the rows (and their raw lines) whose index is set in drop, in one pass; indexes
  // beyond drop are kept.
  void EraseRows(const std::vector<bool>& drop);
  // Replaces oldText, found ignoring case, throughout the raw lines and parses again. True
  // when anything was replaced.
  bool ReplaceText(std::string_view oldText, std::string_view newText);

  // ---- Column statistics ----
  // Makes the calculators when they are not made (or no longer match the columns), then computes
  // the column, or every column for an invalid one, from the first data row. Returns statsMade.
  bool ComputeColumnStats(int column);
  // ComputeColumnStats(column), then its calculator; an empty calculator for an invalid column.
  StatsCalculator& ColumnStats(int column);
  // True when the column is valid and its calculator is made and computed.
  bool HasColumnStats(int column) const;
  // The column's ASEG-GDF "DEFN" line as a field of its own, numbered column + 1 and named by its
  // header cell; the format is the one FormattedCell writes the column in.
  std::string ColumnDefnLine(int column);
  // The column's MapInfo field definition from its statistics.
  FieldType ColumnFieldType(int column);
  // The cell written in its column's fixed-width format (statistics made first): integers and
  // decimals as numbers, an empty, unreadable or null cell (the table's null value or -99999)
  // as the column's declared null, texts as they are. A column that the
  // table's definition declares with an A, I or F format keeps that kind (an I column holding
  // decimals is written as reals); widths and decimals are always measured from the values.
  std::string FormattedCell(int column, int row);
  // Rows of a statistics grid: "stats" and the header cells, then per statistic its name and
  // each column's text. The calculators are read as they are.
  std::vector<CellRow> StatsTableRows();
  // The same for one valid column (two columns wide); empty for an invalid column.
  std::vector<CellRow> ColumnStatsRows(int column);

  // ---- Mesh, MapInfo header and added columns ----
  // Reads meshDefinition from the rows once; false when the rows hold no usable mesh.
  bool ParseMesh();
  // Writes the mesh's cell-boundary lines to target; false when the mesh is not usable or the
  // file cannot be written.
  bool ExportCellLines(const std::string& target);
  // Writes folder + baseName + extension + "_.tab", the MapInfo header of a blank-delimited
  // data file, when there is at least one name and one format per name; nothing otherwise.
  // Empty when written (or nothing to write), else the failure; an old header is then kept.
  std::string WriteTabHeader() const;
  // Appends "East", "North", "Elev" from a station file (station, east, north, elevation),
  // matching each row's station exactly or interpolating between consecutive stations.
  void AddCoordinates(int stationColumn, const std::string& stationPath);
  // Appends the columns of a sample file whose first row holds the link column's name; each
  // row takes the cells of the first sample row whose column-0 number equals its link number.
  void AddSample(int linkColumn, const std::string& samplePath);
  // Appends "Long" and "Lat" (12 decimals) from MGA coordinates of the zone; rows without
  // coordinates get empty cells.
  void AddLatLong(int zone, int eastColumn, int northColumn);

  // ---- IP receiver headers (.bi^) ----
  // With headerLineOnly the summary's column header line; else, for a .bi^ table, one summary
  // row per transmitter electrode and per receiver electrode or dipole end, each ending in a
  // line feed (a marker row when a needed section is missing); "" for any other table.
  std::string DecodeBinHeaders(bool headerLineOnly) const;
  // Rewrites a fully loaded .bi^ header in place: the array type becomes "Dipole-Pole", the
  // transmitter and receiver stations move by stationOffset, the transmitter line takes easting
  // and dipoleLength. The file's bytes are copied to a new backup first (an existing backup is
  // never replaced); nothing is changed when that fails. The raw lines follow the file.
  BinHeaderFix FixBinHeader(int stationOffset, const std::string& easting, int dipoleLength);

  // ---- Members ----
  CellRows rows;
  LineStore rawLines;
  std::vector<std::string> lasHeaderLines;
  std::string path;       // as given to Load
  // What the last parse found wrong with the file's contents, in plain words ("" when nothing):
  // the table is read all the same, and a window may refuse it with this text.
  std::string loadProblem;
  // What the last parse did or met that the user must be told, though the table is sound enough
  // to show ("" when nothing): a table read at commas only, rows wider than the header, values a
  // definition does not name. A window shows it on its status line.
  std::string loadNote;
  // Set by a window that shows the table: in the default split, a table whose header and every
  // row hold the same number of comma fields, which the blank split would break into more, is
  // read at commas only, and strictComma is set to say so. Readers of other files keep the
  // default rule whatever their lines hold.
  bool commaFallback = false;
  std::string fileName;   // name with extension
  std::string baseName;   // name without the extension
  std::string extension;  // from the name's last dot, dot included
  std::string folder;     // up to and with the last "/"
  AFile file;             // the file's description, set by Load
  int columnCount = 0;
  int rowCount = 0;
  bool isDefinition = false;        // the file is a .dfn or .nam definition
  bool definitionAttached = false;  // a sibling definition supplied raw line 0
  // The sibling .dfn named no field: the first split names the columns Field1, Field2...
  bool nameColumnsAfterSplit = false;
  bool isLas = false;
  bool isTem = false;
  std::vector<std::string> names;     // field names from a definition
  std::vector<FieldType> fieldTypes;  // per DFN field: its format and definition
  DfnOtherLines definitionOtherLines;  // the attached .dfn's lines that declare no column
  bool headerOnly = false;
  // The table holds less than its file: a header-only load that stopped before the file's end,
  // or a read that failed part way. Writing the table over its file would lose the rest.
  bool partlyLoaded = false;
  int headerRow = 0;
  int firstDataRow = 1;
  float nullValue = kTableNullValue;
  bool tabDelimited = false;
  bool strictComma = false;
  bool customDelimited = false;
  std::string customSeparator;
  // One calculator per column, made on first need. A tool that changes the columns clears
  // statsMade, and the next request builds a fresh set.
  std::vector<StatsCalculator> columnStats;
  bool statsMade = false;

  mesh meshDefinition;                   // the 3D mesh read by ParseMesh
  std::unique_ptr<TEMHeader> temHeader;  // a TEM file's column roles and channel times

 private:
  // The added-column operations need a column within the table and a header row.
  bool CanAddColumns(int column) const;
  // A column's fixed-width format, worked out once per save rather than once per cell.
  struct CellFormat {
    int type = -1;  // kTypeInteger, kTypeFloat, kTypeString; -1 writes nothing
    int width = 0;
    int precision = 0;
    float tableNull = kTableNullValue;
    // What an empty, unreadable or null cell of a number column is written as: the null the
    // field declares, as text, since a pattern of more digits than a double holds would print
    // as its rounding ("-999999999999999.999999999" as -1000000000000000.000000000) and outgrow
    // its field, and an integer pattern of eleven nines is more than 32 bits hold.
    std::string nullText;
  };
  // One field of the written data: columns first to first + count - 1 (an array when count > 1).
  struct GdfField {
    int first = 0;
    int count = 1;
    CellFormat format;
  };
  CellFormat ColumnCellFormat(int column);
  std::vector<GdfField> GdfFields();
  // The null text and the width that holds it with a blank before it, for a format whose type,
  // width and precision are set; declaredNull is the definition's null, "" for none.
  static void FinishCellFormat(CellFormat& format, std::string_view declaredNull);
  // Whether the column holds a value that is no 32-bit integer, its nulls left aside.
  bool HoldsNonInteger(int column, std::string_view declaredNull) const;
  std::string GdfDefnLine(int number, const std::string& name, const GdfField& field, std::string_view unit);
  // The column type (kTypeString, kTypeInteger, kTypeFloat) that the table's definition declares
  // for column by an A, I or F format; -1 when it declares none of them.
  int DefinedColumnType(int column) const;
  static void AppendFormatted(std::string& out, const CellFormat& format, std::string_view cell);
  int RowsHeld() const { return static_cast<int>(rows.size()); }
  // What a split learns about the rows' widths beside the cells (see SplitRows).
  struct WidthWatch {
    bool watchCommas = false;  // asked: count each line's comma fields (cleared when row 0 has < 2)
    int headerCells = 0;       // cells of row 0 by the split's rule
    int commaFields = 0;       // fields of row 0 at commas only
    bool commaSteady = true;   // every other non-empty line has commaFields fields at commas
    int firstDiffer = -1;      // the first line whose cells by the rule are not commaFields
    int firstWider = -1;       // the first row with more cells than row 0
    std::int64_t wider = 0;    // how many rows have more cells than row 0
  };
  bool SplitRows(SplitRule rule, int statsColumns, int statsFrom, WidthWatch* watch = nullptr);
  // Splits by the selected rule, watching the widths; reads a comma table at commas only when
  // commaFallback allows, and words loadNote.
  void SplitPlainTable();
  // Names the columns beyond an attached definition's names "Column n", and says so in loadNote.
  void NameColumnsBeyondDefinition();
  // A fresh calculator per column, named by its header cell, as ComputeColumnStats makes them.
  void MakeColumnStats(int columns);
  // Adds the column's texts from the first data row on to stats, on every core for long columns.
  void GatherColumnStats(int column, StatsCalculator& stats) const;
};

// The cells as one comma-text line (a single empty cell gives two double quotes).
std::string RowCommaText(const CellRow& row);

}  // namespace tessaro
