#pragma once
// The rows of a loaded table as its writers read them again: the table's own rows when it holds
// every row of its file, else the file's lines read the way the table read them. Reading a file
// again with a rule of its own would give other cells than the ones the user sees (a text with
// blanks cut in two, the first record of a .dat taken for a header).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/comma_text.h"

namespace tessaro {

class FileGrid;
class MyFile;

// How a table was read from its file.
struct LoadRecipe {
  std::string path;
  // How each line was split into cells: the table's delimiter mode.
  SplitRule rule = SplitRule::CommaText();
  // Rows at the top of the table that are no line of the file: the names a definition gave a
  // .dat file.
  int definitionRows = 0;
  // The table's own null value, beside the program's -99999.
  float nullValue = -99999.99f;
};

// The cell as a writer writes it: empty where it is null in the table (its number is the null
// value -99999 or the table's own null value), else unchanged.
std::string_view WrittenCell(std::string_view cell, float tableNull);

// The recipe a table was loaded with.
LoadRecipe RecipeOf(const FileGrid& table);
// A file that was never loaded: every line a row, split as comma text.
LoadRecipe PlainFileRecipe(std::string path);

class TableRows {
 public:
  // The rows of table from row firstRow (counted from 0) on. They come from the table itself
  // when it was loaded from path and holds all of that file's rows; else from the file at path,
  // read by the table's recipe.
  TableRows(const FileGrid& table, const std::string& path, int firstRow);
  // The lines of recipe.path from table row firstRow on, split by the recipe.
  TableRows(LoadRecipe recipe, int firstRow);
  ~TableRows();
  TableRows(const TableRows&) = delete;
  TableRows& operator=(const TableRows&) = delete;

  // Opens the file when the rows come from one; the error text when it cannot be read.
  std::string Open();
  // Moves to the next row; false after the last.
  bool Next();
  // Field k of the current row; "" beyond the row.
  std::string_view Field(int k) const;
  // Field k as a writer writes it (WrittenCell).
  std::string_view WrittenField(int k) const { return WrittenCell(Field(k), recipe_.nullValue); }
  float NullValue() const { return recipe_.nullValue; }
  // The current row as its line of the file, without the line end.
  std::string_view Line() const;
  // Work done so far and in all (bytes of the file, or rows of the table), for progress.
  std::int64_t Done() const { return done_; }
  std::int64_t Total() const { return total_; }
  bool FromTable() const { return table_ != nullptr; }

 private:
  const FileGrid* table_ = nullptr;
  LoadRecipe recipe_;
  int firstRow_ = 0;
  int row_ = -1;
  std::unique_ptr<MyFile> file_;
  FieldList fields_;
  std::int64_t done_ = 0;
  std::int64_t total_ = 0;
};

}  // namespace tessaro
