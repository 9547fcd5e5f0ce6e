#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/definition_readers.h"
#include "data/file_grid.h"
#include "data/las_reader.h"
#include "data/tem_file.h"
#include "data/text_file_reader.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

constexpr int kReadFailureMilliseconds = 5000;

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

FileGrid::FileGrid() = default;

FileGrid::FileGrid(const std::string& filePath) { Load(filePath); }

FileGrid::~FileGrid() = default;
FileGrid::FileGrid(FileGrid&&) noexcept = default;
FileGrid& FileGrid::operator=(FileGrid&&) noexcept = default;

void FileGrid::Load(const std::string& filePath) {
  path = filePath;
  rawLines.Clear();
  names.clear();
  fieldTypes.clear();
  lasHeaderLines.clear();
  // A mesh or TEM header of the file loaded before must not pass for this file's.
  temHeader.reset();
  meshDefinition = mesh();
  // Nor may the previous file's column statistics be served as this one's.
  statsMade = false;
  isDefinition = definitionAttached = isLas = isTem = false;
  columnCount = rowCount = 0;

  SplitPath(path, folder, fileName, baseName, extension);

  if (IsRegularFile(path)) {
    file.SetPath(path, "");
    isDefinition = EqualsIgnoringCase(extension, ".dfn") || EqualsIgnoringCase(extension, ".nam");
    // A header preview is plain text whatever the file's kind.
    if (!headerOnly) {
      isLas = EqualsIgnoringCase(extension, ".las");
      isTem = EqualsIgnoringCase(extension, ".tem");
    }
    TextReadResult read = ReadTextFile(path, headerOnly ? kHeaderOnlyLines : 0);
    rawLines.Adopt(std::move(read.text));
    if (headerOnly && rawLines.Size() > kHeaderOnlyLines)
      rawLines.EraseIf([](int index) { return index >= kHeaderOnlyLines; });
    if (!read.ok)
      Prompts().TimedMessage("Exception: " + read.error + "\r\n" + path, "Problem Reading File",
                             kReadFailureMilliseconds);
    AttachDefinition();
  }
  Parse();
}

void FileGrid::AttachDefinition() {
  if (!file.HasExt(".dat") || isDefinition) return;
  for (const char* ending : {".dfn", ".nam"}) {
    const std::string sibling = FindExistingFile(folder + baseName + ending);
    if (sibling.empty()) continue;
    FileGrid definition(sibling);
    if (definition.names.empty()) continue;
    definitionAttached = true;
    rawLines.Insert(0, CommaText(definition.names));
    names = std::move(definition.names);
    if (std::string_view(ending) == ".dfn") fieldTypes = std::move(definition.fieldTypes);
    return;
  }
}

SplitRule FileGrid::SelectedRule() const {
  if (tabDelimited) return SplitRule::Tab();
  if (strictComma) return SplitRule::StrictComma();
  if (customDelimited && !customSeparator.empty()) return SplitRule::Custom(customSeparator);
  return SplitRule::CommaText();
}

void FileGrid::SplitLines(SplitRule rule) {
  ClearRows();
  int count = rawLines.Size();
  if (count > 0 && rawLines.Line(count - 1).empty()) --count;
  rows.reserve(static_cast<std::size_t>(count));
  FieldList fields;
  std::vector<std::string_view> cells;
  int widest = 0;
  for (int i = 0; i < count; ++i) {
    SplitFields(rawLines.Line(i), rule, fields);
    cells.clear();
    for (int k = 0; k < fields.Size(); ++k) cells.push_back(fields.Field(k));
    rows.emplace_back(std::span<const std::string_view>(cells));
    widest = std::max(widest, fields.Size());
  }
  columnCount = widest;
  rowCount = RowsHeld();
}

void FileGrid::Parse() {
  ClearRows();
  headerRow = 0;
  firstDataRow = 1;
  nullValue = kTableNullValue;
  if (isLas) {
    ReadLasTable(*this);
  } else {
    SplitLines(SelectedRule());
  }
  if (isDefinition) {
    // The names of a definition file come only from its lines, so parsing again must not
    // add them twice.
    names.clear();
    fieldTypes.clear();
    ReadDfnDefinitions(*this);
    if (EqualsIgnoringCase(extension, ".nam")) ReadNamNames(*this);
  }
  if (isTem) ReadTemTable(*this);
}

}  // namespace tessaro
