// ASEG-GDF helpers of the Tools menu.

#include "tools/gdf_tools.h"

#include "data/text_file_writer.h"
#include "foundation/ascii_text.h"
#include "foundation/comma_text.h"
#include "foundation/file_paths.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

// A definition line's declaration: the text after its first "RT=;" (a line without one from its
// 20th character on, where "DEFN n ST=RECD,RT=;" ends for the fields 1 to 9).
std::string_view Declaration(std::string_view line) {
  static constexpr std::string_view kRecordType = "RT=;";
  const std::size_t at = line.find(kRecordType);
  if (at != std::string_view::npos) return line.substr(at + kRecordType.size());
  return line.size() > 19 ? line.substr(19) : std::string_view();
}

std::vector<std::string_view> TrimmedPieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  while (true) {
    const std::size_t colon = text.find(':');
    pieces.push_back(TrimControls(text.substr(0, colon)));
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
  }
  return pieces;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// One DATA/CHAN entry of the template, or "" for a line with fewer than three pieces.
std::string TemplateEntry(std::string_view line, int number) {
  const std::vector<std::string_view> p = TrimmedPieces(Declaration(line));
  if (p.size() < 3) return {};
  std::string_view width;
  std::string_view decimals = "0";
  std::string_view type = ",LONG";
  const char letter = p[1].empty() ? '\0' : AsciiLower(p[1].front());
  const std::string_view size = p[1].empty() ? std::string_view() : p[1].substr(1);
  if (letter == 'i') {
    width = size;
  } else if (letter == 'f') {
    type = ",DOUBLE";
    const std::size_t dot = size.find('.');
    if (dot != std::string_view::npos && size.find('.', dot + 1) == std::string_view::npos) {
      width = size.substr(0, dot);
      decimals = size.substr(dot + 1);
    }
  }
  std::string entry = "DATA\t" + std::to_string(number) + ",";
  entry.append(width).append(",NORMAL,,,");
  if (StartsWith(p[2], "NULL=")) {
    std::string_view null = p[2].substr(5);
    entry.append(TrimControls(null.substr(0, null.find(','))));
  } else {
    entry.append(",");
  }
  entry.append(",\n");
  std::string_view label = p[0];
  if (p.size() > 3 && StartsWith(p[3], "NAME=")) {
    label = p[3].substr(5);
  } else if (p.size() > 4 && StartsWith(p[4], "NAME=")) {
    label = p[4].substr(5);
  }
  entry.append("CHAN\t").append(p[0]).append(type).append(",NORMAL,").append(width).append(",");
  entry.append(decimals).append(",LABEL=\"").append(label).append("\"");
  return entry;
}

}  // namespace

std::string ImportTemplateBytes(const std::vector<std::string_view>& definitionLines) {
  std::string bytes =
      "[IMPORT ARCHIVE]\r\n"
      "FILEHEADER\t1\r\n"
      "RECORDFORM\tDELIM,\"\t\",\"\",\"\",\"\\\"\"\"\r\n"
      "SKIPSTRING \"/\"\"\r\n";
  for (std::size_t i = 1; i < definitionLines.size(); ++i) {
    const std::string entry = TemplateEntry(definitionLines[i], static_cast<int>(i) - 1);
    if (!entry.empty()) bytes.append(entry).append("\r\n");
  }
  return bytes;
}

std::vector<std::vector<std::string>> DfnFieldTable(const FileGrid& definition) {
  std::vector<std::vector<std::string>> table;
  table.push_back(SplitFields("No,Field,Format,Width,Prec,Start,End,Range"));
  long long start = 1;
  for (std::size_t k = 0; k < definition.names.size(); ++k) {
    std::vector<std::string> row{std::to_string(k + 1)};
    if (k < definition.fieldTypes.size()) {
      const FieldType& field = definition.fieldTypes[k];
      const long long end = start + field.width - 1;
      row.push_back(SanitiseName(definition.names[k]));
      row.push_back(field.format);
      row.push_back(std::to_string(field.width));
      row.push_back(std::to_string(field.precision));
      row.push_back(std::to_string(start));
      row.push_back(std::to_string(end));
      row.push_back(std::to_string(start) + "-" + std::to_string(end));
      start += field.width;
    }
    table.push_back(std::move(row));
  }
  return table;
}

std::string NamPath(const FileGrid& table) { return table.folder + table.baseName + ".nam"; }

std::string SaveNamFile(const FileGrid& table) {
  const std::string target = NamPath(table);
  if (table.names.empty()) return "The table has no field names: " + target + " was not written.";
  TextFileWriter out(target);
  for (const std::string& name : table.names) out.WriteLine(name);
  return out.Commit() ? std::string() : out.Error();
}

bool TryDfnLoad(FileGrid& table) {
  const std::string sibling = FindExistingFile(table.folder + table.baseName + ".dfn");
  if (sibling.empty()) return false;
  const int linesBefore = table.rawLines.Size();
  if (!table.AttachDfn(sibling) || table.rawLines.Size() == linesBefore) return false;
  table.Parse();
  return true;
}

std::string GdfDefinitionPath(const std::string& dataPath) { return SiblingPath(AFile(dataPath, ""), ".dfn"); }

GdfExportResult ExportGdf(FileGrid& table, const std::string& dataPath) {
  GdfExportResult result;
  result.definitionPath = GdfDefinitionPath(dataPath);
  for (int c = 0; c < table.columnCount; ++c) result.defnLines.push_back(table.ColumnDefnLine(c));
  TextFileWriter definition(result.definitionPath);
  for (const std::string& line : result.defnLines) definition.WriteLine(line);
  if (!definition.Commit()) {
    result.error = definition.Error();
    ShowError(result.error);
    return result;
  }
  // SaveFixedWidth tells the user itself why the data file was not written.
  if (!table.SaveFixedWidth(dataPath)) result.error = "Cannot write " + dataPath;
  return result;
}

}  // namespace tessaro
