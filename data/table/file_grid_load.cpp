#include <algorithm>
#include <atomic>
#include <span>
#include <filesystem>
#include <system_error>

#include "data/table/definition_readers.h"
#include "data/table/file_grid.h"
#include "data/table/las_reader.h"
#include "data/table/tem_file.h"
#include "data/table/text_file_reader.h"
#include "foundation/conversions.h"
#include "foundation/parallel_blocks.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

constexpr int kReadFailureMilliseconds = 5000;
// Fewer rows than this are not worth a thread of their own.
constexpr int kRowsPerPartAtLeast = 8192;

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// The first cell of row that holds a blank between other characters: a text the blank split breaks.
std::string TextWithBlank(const CellRow& row) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c - 1) < 32; };
  for (int c = 0; c < row.Size(); ++c) {
    std::string_view cell = row.Cell(c);
    while (!cell.empty() && blank(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && blank(cell.back())) cell.remove_suffix(1);
    if (std::any_of(cell.begin(), cell.end(), blank)) return std::string(cell);
  }
  return "";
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
  isDefinition = definitionAttached = isLas = isTem = partlyLoaded = nameColumnsAfterSplit = false;
  columnCount = rowCount = 0;
  definitionOtherLines = {};

  SplitPath(path, folder, fileName, baseName, extension);

  if (IsRegularFile(path)) {
    file.SetPath(path, "");
    isDefinition = EqualsIgnoringCase(extension, ".dfn") || EqualsIgnoringCase(extension, ".nam");
    // A header preview is plain text whatever the file's kind.
    if (!headerOnly) {
      isLas = IsLasExtension(extension);
      isTem = EqualsIgnoringCase(extension, ".tem");
    }
    TextReadResult read = ReadTextFile(path, headerOnly ? kHeaderOnlyLines : 0);
    const auto textSize = static_cast<std::int64_t>(read.text.size());
    rawLines.Adopt(std::move(read.text), read.lineStarts);
    // A header read holds more lines than it keeps, or stopped right after the last one kept.
    partlyLoaded = !read.ok || (headerOnly && (rawLines.Size() > kHeaderOnlyLines ||
                                               (rawLines.Size() == kHeaderOnlyLines && textSize < FileSize64(path))));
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
  std::string unusable;
  for (const char* ending : {".dfn", ".nam"}) {
    const std::string sibling = FindExistingFile(folder + baseName + ending);
    if (sibling.empty()) continue;
    if (std::string_view(ending) == ".dfn") {
      if (AttachDfn(sibling)) return;
      unusable = sibling;
      continue;
    }
    FileGrid definition(sibling);
    if (definition.names.empty()) continue;
    AttachNames(std::move(definition.names), {});
    return;
  }
  if (unusable.empty()) return;
  // Data described by a definition has no header line: its first record is data, not names.
  nameColumnsAfterSplit = true;
  Prompts().Message("The definition file\r\n" + unusable +
                        "\r\nis empty, unreadable or declares no field. The columns of\r\n" + path +
                        "\r\nare named Field1, Field2... and its first record is read as data.",
                    "Definition File", PromptIcon::Warning);
}

void FileGrid::AttachNames(std::vector<std::string> definitionNames, std::vector<FieldType> definitionTypes) {
  definitionAttached = true;
  rawLines.Insert(0, CommaText(definitionNames));
  names = std::move(definitionNames);
  fieldTypes = std::move(definitionTypes);
}

bool FileGrid::AttachDfn(const std::string& definitionPath) {
  TextReadResult read = ReadTextFile(definitionPath);
  if (!read.ok)
    Prompts().TimedMessage("Exception: " + read.error + "\r\n" + definitionPath, "Problem Reading File",
                           kReadFailureMilliseconds);
  LineStore lines;
  lines.Adopt(std::move(read.text), read.lineStarts);
  std::vector<DfnField> fields = ParseDfnFields(lines);
  // The record-type field is a column only where the records carry their type.
  std::string_view firstToken;
  std::size_t longest = 0;
  for (int r = 0; r < rawLines.Size(); ++r) {
    const std::string_view line = rawLines.Line(r);
    longest = std::max(longest, line.size());
    if (firstToken.empty()) firstToken = FirstToken(line);
  }
  std::erase_if(fields, [&](const DfnField& field) {
    return field.IsRecordTypeField() && (field.recordType.empty() || field.recordType != firstToken);
  });
  if (fields.empty()) return false;
  // A line of n bytes holds at most (n + 1) / 2 blank-separated values.
  const auto limit = std::max<std::int64_t>(kMaxDefinitionNames, static_cast<std::int64_t>(longest + 1) / 2);
  if (CountDfnNames(fields, limit) < 0) {
    RefuseDfnNames(definitionPath, limit);
    return true;
  }
  std::vector<std::string> definitionNames;
  std::vector<FieldType> definitionTypes;
  AddDfnNames(fields, definitionNames, definitionTypes);
  AttachNames(std::move(definitionNames), std::move(definitionTypes));
  definitionOtherLines = DfnLinesWithoutFields(lines);
  return true;
}

SplitRule FileGrid::SelectedRule() const {
  if (tabDelimited) return SplitRule::Tab();
  if (strictComma) return SplitRule::StrictComma();
  if (customDelimited && !customSeparator.empty()) return SplitRule::Custom(customSeparator);
  return SplitRule::CommaText();
}

bool FileGrid::SplitRows(SplitRule rule, int statsColumns, int statsFrom, WidthWatch* watch) {
  ClearRows();
  int count = rawLines.Size();
  if (count > 0 && rawLines.Line(count - 1).empty()) --count;
  // Row 0 sets the widths the other rows are held against; a table without a comma in its
  // header is no comma table.
  if (watch && count > 0) {
    watch->headerCells = CountFields(rawLines.Line(0), rule);
    watch->commaFields = CountFields(rawLines.Line(0), SplitRule::StrictComma());
    watch->watchCommas = watch->watchCommas && watch->commaFields >= 2;
    if (watch->headerCells != watch->commaFields) watch->firstDiffer = 0;
  }
  const bool watchCommas = watch && watch->watchCommas;
  const int headerCells = watch ? watch->headerCells : 0;
  const int commaFields = watch ? watch->commaFields : 0;
  // Once one line breaks the comma count, no part needs to count any more.
  std::atomic<bool> commasBroken{false};
  // About one part per core; a row's cells do not depend on the part it falls in, and the parts'
  // statistics are put together in row order, so every thread count gives the same table.
  const int parts = std::clamp(count / kRowsPerPartAtLeast, 1, std::max(WorkerThreads(), 1));
  const std::int64_t partRows = (static_cast<std::int64_t>(count) + parts - 1) / parts;
  rows.Fresh(static_cast<std::size_t>(count));
  std::vector<int> widest(static_cast<std::size_t>(parts), 0);
  std::vector<char> comments(static_cast<std::size_t>(parts), 0);
  std::vector<WidthWatch> partWatch(watch ? static_cast<std::size_t>(parts) : 0);
  // Statistics: per column, one part per part of the rows, each keeping its values in the
  // column's own store; the header row is named after the split.
  std::vector<std::vector<StatsCalculator>> partStats;
  if (statsColumns > 0) {
    MakeColumnStats(statsColumns);
    std::vector<std::size_t> room(static_cast<std::size_t>(parts), 0);
    for (int p = 0; p < parts; ++p) {
      const std::int64_t begin = std::max<std::int64_t>(p * partRows, statsFrom);
      const std::int64_t end = std::min<std::int64_t>((p + 1) * partRows, count);
      room[static_cast<std::size_t>(p)] = end > begin ? static_cast<std::size_t>(end - begin) : 0;
    }
    for (StatsCalculator& column : columnStats) partStats.push_back(column.Parts(room));
  }
  const std::shared_ptr<const TextBuffer>& text = rawLines.Text();
  const std::size_t partBytes = text ? text->size() / static_cast<std::size_t>(parts) : 0;
  ParallelBlocks(count, partRows, [&](std::int64_t part, std::int64_t begin, std::int64_t end) {
    // Records take about half the bytes of their text, and 16 bytes a row.
    RowArena arena(text, partBytes / 2 + static_cast<std::size_t>(end - begin) * 16);
    RowSplitScratch scratch;
    const auto p = static_cast<std::size_t>(part);
    // This part's calculators, one per column, side by side in memory of this thread's own: the
    // parts of one column lie next to each other, and counting in them from several threads
    // made the threads fight over the cache lines between neighbours.
    std::vector<StatsCalculator> stats;
    stats.reserve(partStats.size());
    for (auto& column : partStats) stats.push_back(std::move(column[p]));
    int wide = 0;
    bool comment = false;
    WidthWatch seen;
    for (auto r = static_cast<int>(begin); r < end; ++r) {
      const std::string_view line = rawLines.Line(r);
      CellRow row = SplitRow(line, rule, arena, rawLines.InText(r), scratch);
      wide = std::max(wide, row.Size());
      if (watch && r > 0) {
        if (row.Size() > headerCells && seen.wider++ == 0) seen.firstWider = r;
        if (watchCommas && seen.commaSteady && !line.empty()) {
          if (commasBroken.load(std::memory_order_relaxed) ||
              CountFields(line, SplitRule::StrictComma()) != commaFields) {
            seen.commaSteady = false;
            commasBroken.store(true, std::memory_order_relaxed);
          } else if (row.Size() != commaFields && seen.firstDiffer < 0) {
            seen.firstDiffer = r;
          }
        }
      }
      if (r >= statsFrom && !stats.empty()) {
        comment = comment || IsLasCommentLine(line);
        for (std::size_t c = 0; c < stats.size(); ++c) stats[c].AddText(row.Cell(static_cast<int>(c)));
      }
      rows[static_cast<std::size_t>(r)] = std::move(row);
    }
    for (std::size_t c = 0; c < stats.size(); ++c) partStats[c][p] = std::move(stats[c]);
    arena.Trim();
    widest[p] = wide;
    comments[p] = comment;
    if (watch) partWatch[p] = seen;
  });
  columnCount = widest.empty() ? 0 : *std::max_element(widest.begin(), widest.end());
  rowCount = RowsHeld();
  // The parts are in row order, so the first part that saw a row saw the first such row.
  for (const WidthWatch& seen : partWatch) {
    watch->commaSteady = watch->commaSteady && seen.commaSteady;
    if (watch->firstDiffer < 0) watch->firstDiffer = seen.firstDiffer;
    if (watch->firstWider < 0) watch->firstWider = seen.firstWider;
    watch->wider += seen.wider;
  }
  if (statsColumns <= 0) return false;
  ParallelBlocks(statsColumns, 1, [&](std::int64_t column, std::int64_t, std::int64_t) {
    const auto c = static_cast<std::size_t>(column);
    columnStats[c].name = Cell(column, headerRow);
    columnStats[c].JoinParts(partStats[c]);
    columnStats[c].EnsureCalculated();
  });
  return std::find(comments.begin(), comments.end(), 1) != comments.end();
}

void FileGrid::SplitPlainTable() {
  const SplitRule rule = SelectedRule();
  // Definition and TEM files, and data whose columns are named after the split, have no header
  // line to hold their rows against.
  if (isDefinition || isTem || nameColumnsAfterSplit) {
    SplitLines(rule);
    return;
  }
  WidthWatch watch;
  // Only the default rule splits at blanks; the strict modes are the user's own choice.
  watch.watchCommas = commaFallback && !rule.strict && !definitionAttached;
  SplitRows(rule, 0, 0, &watch);
  // A header alone is no table to shift: it keeps the rule's split.
  int firstRow = 1;
  while (firstRow < rowCount && rawLines.Line(firstRow).empty()) ++firstRow;
  if (watch.watchCommas && watch.commaSteady && firstRow < rowCount && watch.firstDiffer >= 0) {
    strictComma = true;
    SplitLines(SplitRule::StrictComma());
    loadNote = fileName + " is read at commas only: its texts hold blanks";
    const std::string example = TextWithBlank(RowStrings(watch.firstDiffer));
    if (!example.empty())
      loadNote += " (\"" + example + "\" on line " + std::to_string(watch.firstDiffer + 1) + ")";
    loadNote += ", and splitting at blanks too would shift its cells under the wrong names.";
    return;
  }
  if (definitionAttached) {
    NameColumnsBeyondDefinition();
    return;
  }
  // A first line of one cell (a title, a keyword) is no header to hold rows against.
  if (watch.wider == 0 || watch.headerCells < 2) return;
  loadNote = "Line " + std::to_string(watch.firstWider + 1) + " of " + fileName + " holds " +
             std::to_string(RowStrings(watch.firstWider).Size()) + " values, but its header names " +
             std::to_string(watch.headerCells) + " columns";
  if (watch.wider > 1)
    loadNote += "; " + std::to_string(watch.wider - 1) + " more " + (watch.wider == 2 ? "line is" : "lines are") +
                " wider than the header too";
  loadNote += ".";
}

void FileGrid::NameColumnsBeyondDefinition() {
  if (rowCount == 0) return;
  const int named = RowStrings(0).Size();
  const int unnamed = columnCount - named;
  if (named == 0 || unnamed <= 0) return;
  std::vector<std::string> header;
  header.reserve(static_cast<std::size_t>(columnCount));
  for (int c = 0; c < named; ++c) header.emplace_back(CellView(c, 0));
  for (int c = named; c < columnCount; ++c) header.push_back("Column " + std::to_string(c + 1));
  // The names stay the definition's; only the header row speaks for the columns it leaves out.
  rawLines.Set(0, CommaText(header));
  rows[0] = CellRow(std::span<const std::string>(header));
  loadNote = "The definition names " + std::to_string(named) + " fields, but rows of " + fileName +
             " hold up to " + std::to_string(columnCount) + " values: the " +
             (unnamed == 1 ? "value it does not name is read as \"" + header[static_cast<std::size_t>(named)] + "\""
                           : std::to_string(unnamed) + " values it does not name are read as \"" +
                                 header[static_cast<std::size_t>(named)] + "\" to \"" + header.back() + "\"") +
             ".";
}

void FileGrid::Parse() {
  ClearRows();
  loadProblem.clear();
  loadNote.clear();
  headerRow = 0;
  firstDataRow = 1;
  nullValue = kTableNullValue;
  if (isLas) {
    ReadLasTable(*this);
  } else {
    SplitPlainTable();
    if (nameColumnsAfterSplit) {
      // Named only now that the split has counted the columns; the names stay as raw line 0.
      nameColumnsAfterSplit = false;
      std::vector<std::string> generated;
      for (int c = 1; c <= columnCount; ++c) generated.push_back("Field" + std::to_string(c));
      AttachNames(std::move(generated), {});
      SplitLines(SelectedRule());
    }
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

void FileGrid::ForgetKind() {
  isLas = isTem = isDefinition = definitionAttached = false;
  lasHeaderLines.clear();
  temHeader.reset();
  names.clear();
  fieldTypes.clear();
  definitionOtherLines = {};
}

}  // namespace tessaro
