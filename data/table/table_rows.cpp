#include "data/table/table_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/table/file_grid.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/my_file.h"

namespace tessaro {

LoadRecipe RecipeOf(const FileGrid& table) {
  LoadRecipe recipe;
  recipe.path = table.path;
  recipe.rule = table.SelectedRule();
  recipe.definitionRows = table.definitionAttached ? 1 : 0;
  recipe.nullValue = table.nullValue;
  return recipe;
}

std::string_view WrittenCell(std::string_view cell, float tableNull) {
  if (cell.empty()) return cell;
  const double value = ToDouble(cell, std::numeric_limits<double>::quiet_NaN());
  return IsTableNull(value, tableNull) ? std::string_view() : cell;
}

LoadRecipe PlainFileRecipe(std::string path) {
  LoadRecipe recipe;
  recipe.path = std::move(path);
  return recipe;
}

TableRows::TableRows(const FileGrid& table, const std::string& path, int firstRow)
    : recipe_(RecipeOf(table)), firstRow_(std::max(firstRow, 0)) {
  // The table's own rows are the cells as shown, whatever reader made them (a log's, a
  // definition's), and no file is read twice.
  const bool sameFile = path == table.path && !table.path.empty();
  if (sameFile && !table.partlyLoaded) {
    table_ = &table;
    return;
  }
  recipe_.path = path;
}

TableRows::TableRows(LoadRecipe recipe, int firstRow) : recipe_(std::move(recipe)), firstRow_(std::max(firstRow, 0)) {}

TableRows::~TableRows() = default;

std::string TableRows::Open() {
  done_ = 0;
  if (table_) {
    row_ = firstRow_ - 1;
    total_ = std::max(0, table_->rowCount - firstRow_);
    return {};
  }
  file_ = std::make_unique<MyFile>(recipe_.path);
  if (!file_->OpenRead()) {
    const std::string& reason = file_->Error();
    return "Could not read the file " + recipe_.path + (reason.empty() ? "" : ": " + reason);
  }
  total_ = FileSize64(recipe_.path);
  // The rows a definition put on top of the table are not in the file.
  const int skip = std::max(0, firstRow_ - recipe_.definitionRows);
  for (int i = 0; i < skip; ++i) {
    if (!file_->ReadLine(false)) break;
    done_ += static_cast<std::int64_t>(file_->LineView().size()) + 1;
  }
  return {};
}

bool TableRows::Next() {
  if (table_) {
    if (row_ + 1 >= table_->rowCount) return false;
    ++row_;
    ++done_;
    return true;
  }
  if (!file_ || !file_->ReadLine(false)) return false;
  const std::string_view line = file_->LineView();
  SplitFields(line, recipe_.rule, fields_);
  // The line end's bytes are not known here; one per line keeps the count close enough.
  done_ += static_cast<std::int64_t>(line.size()) + 1;
  return true;
}

std::string_view TableRows::Field(int k) const {
  if (table_) return table_->CellView(k, row_);
  return fields_.Field(k);
}

std::string_view TableRows::Line() const {
  if (table_) return table_->rawLines.Line(row_);
  return file_ ? file_->LineView() : std::string_view();
}

}  // namespace tessaro
