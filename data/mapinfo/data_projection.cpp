#include "data/mapinfo/data_projection.h"

#include <fstream>

#include "data/grid/ers_header.h"
#include "data/mapinfo/tab_grid.h"
#include "data/table/definition_readers.h"
#include "foundation/ascii_text.h"
#include "foundation/conversions.h"

namespace tessaro {

namespace {

// An .ers header is a few hundred bytes; this bounds what a stray file can make us read.
constexpr std::streamsize kMaxHeaderBytes = 1 << 20;

bool EndsWithNoCase(const std::string& text, std::string_view ending) {
  return text.size() >= ending.size() && AsciiLowered(text.substr(text.size() - ending.size())) == ending;
}

bool IsProjectionRecord(std::string_view line) {
  return AsciiLowered(line).find("rt=proj") != std::string::npos;
}

// The system a COORDSYS field names by its EPSG code attribute, else by its NAME.
std::optional<DataProjection> ProjectionOfCoordSysField(const DfnField& field) {
  if (AsciiLowered(field.name) != "coordsys") return std::nullopt;
  for (const char* key : {"EPSG", "EPSGCODE", "EPSG_CODE"})
    if (const int code = ToInteger(field.Attribute(key), 0); code > 0)
      if (auto projection = ProjectionOfEpsg(code)) return projection;
  if (const std::string name = field.Attribute("NAME"); !name.empty()) return ProjectionOfText(name);
  return std::nullopt;
}

}  // namespace

std::optional<DataProjection> ProjectionOfGridFile(const std::string& path) {
  if (!EndsWithNoCase(path, ".ers")) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string text(static_cast<std::size_t>(kMaxHeaderBytes), '\0');
  file.read(text.data(), kMaxHeaderBytes);
  text.resize(static_cast<std::size_t>(file.gcount()));
  const ErsParseResult parsed = ParseErsHeader(text);
  if (!parsed.header) return std::nullopt;
  return ProjectionOfErm(parsed.header->projection, parsed.header->datum);
}

std::optional<DataProjection> ProjectionOfDfnLines(const std::vector<std::string_view>& lines) {
  std::vector<std::string_view> record;
  for (const std::string_view line : lines)
    if (IsProjectionRecord(line)) record.push_back(line);
  if (record.empty()) return std::nullopt;
  for (const DfnField& field : ParseDfnFields(record))
    if (auto projection = ProjectionOfCoordSysField(field)) return projection;
  return std::nullopt;
}

std::optional<DataProjection> ProjectionOfTable(const TabGrid& table) {
  if (!table.coordSys.empty())
    if (auto projection = ProjectionOfClause(table.coordSys)) return projection;
  std::vector<std::string_view> lines;
  if (table.isDefinition) {
    for (int i = 0; i < table.rawLines.Size(); ++i) lines.push_back(table.rawLines.Line(i));
  } else {
    for (const auto* part : {&table.definitionOtherLines.before, &table.definitionOtherLines.after})
      for (const std::string& line : *part) lines.emplace_back(line);
  }
  return ProjectionOfDfnLines(lines);
}

}  // namespace tessaro
