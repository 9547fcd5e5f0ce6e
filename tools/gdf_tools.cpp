// ASEG-GDF helpers of the Tools menu.

#include "tools/gdf_tools.h"

#include <cstdio>

#include "data/table/definition_readers.h"
#include "data/table/text_file_writer.h"
#include "foundation/ascii_text.h"
#include "foundation/comma_text.h"
#include "foundation/file_paths.h"
#include "platform/atomic_file.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

// One DATA/CHAN entry of the template for a channel numbered number (from 0).
std::string TemplateEntry(const DfnField& field, const std::string& name, const std::string& label, int number) {
  std::string width;
  std::string decimals = "0";
  std::string_view type = ",LONG";
  const char letter = field.format.empty() ? '\0' : AsciiLower(field.format.front());
  const std::string_view size = field.format.empty() ? std::string_view() : std::string_view(field.format).substr(1);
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
  const std::string null = field.Attribute("NULL");
  entry.append(null.empty() ? std::string(",") : null).append(",\n");
  entry.append("CHAN\t").append(name).append(type).append(",NORMAL,").append(width).append(",");
  entry.append(decimals).append(",LABEL=\"").append(label).append("\"");
  const std::string unit = field.Attribute("UNIT");
  if (!unit.empty()) entry.append(",UNIT=\"").append(unit).append("\"");
  return entry;
}

}  // namespace

std::string ImportTemplateBytes(const std::vector<std::string_view>& definitionLines) {
  std::string bytes =
      "[IMPORT ARCHIVE]\r\n"
      "FILEHEADER\t1\r\n"
      "RECORDFORM\tDELIM,\"\t\",\"\",\"\",\"\\\"\"\"\r\n"
      "SKIPSTRING \"/\"\"\r\n";
  // The fields as a table load reads them: every declaration, an element count giving one
  // channel per element, named as the table names its columns.
  const std::vector<DfnField> fields = ParseDfnFields(definitionLines);
  if (CountDfnNames(fields, kMaxDefinitionNames) < 0) return {};
  int number = 0;
  for (const DfnField& field : fields) {
    const std::string label = field.Attribute("NAME").empty() ? field.name : field.Attribute("NAME");
    for (std::int64_t k = 1; k <= field.count; ++k) {
      bytes.append(TemplateEntry(field, DfnElementName(field.name, k, field.count),
                                 DfnElementName(label, k, field.count), number++));
      bytes.append("\r\n");
    }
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
  // The lines of the table's own definition that declare no column (the comment record's, the
  // projection's and datum's) go on around the columns' lines, in their places.
  const DfnOtherLines& other = table.definitionOtherLines;
  result.defnLines = other.before;
  const std::vector<std::string> fields = table.GdfDefnLines();
  result.defnLines.insert(result.defnLines.end(), fields.begin(), fields.end());
  // Readers take the definition to end at "END DEFN", whether or not lines follow it.
  result.defnLines.push_back("DEFN " + std::to_string(fields.size() + 1) + " ST=RECD,RT=;END DEFN");
  result.defnLines.insert(result.defnLines.end(), other.after.begin(), other.after.end());
  TextFileWriter definition(result.definitionPath);
  for (const std::string& line : result.defnLines) definition.WriteLine(line);
  TextFileWriter data(dataPath);
  if (definition.Ok() && data.Ok()) table.WriteFixedWidth(data);
  // The pair replaces the old pair as one, and only when both were written whole: a new
  // definition beside an old data file (or the other way round) would describe fields the data
  // does not have.
  StagedFile stagedDefinition;
  StagedFile stagedData;
  const bool staged = definition.Stage(stagedDefinition) && data.Stage(stagedData);
  // A temporary handed over before the other failed is no one's to remove but ours.
  if (!staged && !stagedDefinition.temporary.empty()) std::remove(stagedDefinition.temporary.c_str());
  std::string moveError;
  if (!staged || !ReplaceFileSet({stagedData, stagedDefinition}, {}, moveError)) {
    result.error = !definition.Error().empty() ? definition.Error() : !data.Error().empty() ? data.Error() : moveError;
    ShowError(result.error);
  }
  return result;
}

}  // namespace tessaro
