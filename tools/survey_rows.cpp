#include "tools/survey_rows.h"

#include "data/table/file_grid.h"

namespace tessaro {

const char* const kXYRolesError = "Error! make sure the X and Y are selected correclty!";
const char* const kLineXYRolesError = "Error! make sure the Line, X and Y are selected correclty!";

FileRows::FileRows(const std::string& path, int firstDataRow) : file_(path), skip_(firstDataRow - 1) {}

std::string FileRows::Open() {
  if (!file_.OpenRead()) return "Could not read the file " + file_.Name();
  total_ = FileSize64(file_.Name());
  for (int i = 0; i < skip_; ++i) {
    if (!file_.ReadLine(false)) break;
    done_ += static_cast<std::int64_t>(file_.LineView().size()) + 1;
  }
  return {};
}

bool FileRows::Next() {
  if (!file_.ReadLine(true)) return false;
  // The line end's bytes are not known here; one per line keeps the count close enough.
  done_ += static_cast<std::int64_t>(file_.LineView().size()) + 1;
  return true;
}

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
