#include "tools/survey_rows.h"

#include "data/table/file_grid.h"

namespace tessaro {

const char* const kXYRolesError = "Error! make sure the X and Y are selected correclty!";
const char* const kLineXYRolesError = "Error! make sure the Line, X and Y are selected correclty!";

FileRows::FileRows(const FileGrid& table, const std::string& path, int firstDataRow)
    : rows_(table, path, firstDataRow - 1) {}

FileRows::FileRows(const std::string& path, int firstDataRow) : rows_(PlainFileRecipe(path), firstDataRow - 1) {}

namespace {

// A name without a dot has no base name: the whole name stands for it.
const std::string& BaseNameOf(const FileGrid& table) {
  return table.baseName.empty() ? table.fileName : table.baseName;
}

}  // namespace

std::string ProposedTabPath(const FileGrid& table, std::string_view suffix) {
  return table.folder + BaseNameOf(table) + std::string(suffix);
}

FileDialogRequest SaveDialogTab(const FileGrid& table, std::string_view suffix) {
  FileDialogRequest request;
  request.title = "Save MapInfo Table";
  request.folder = table.folder;
  request.fileName = BaseNameOf(table) + std::string(suffix);
  request.filter = "MapInfo Table (*.tab)";
  request.defaultSuffix = "tab";
  return request;
}

}  // namespace tessaro
