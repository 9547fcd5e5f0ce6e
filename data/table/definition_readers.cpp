#include "data/table/definition_readers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <string>

#include "data/table/file_grid.h"
#include "foundation/ascii_text.h"
#include "foundation/conversions.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

// The name of element k (from 1) of a field with count elements: zero-padded to the count's
// number of digits, so the elements of a 20-element field are NAME_01 to NAME_20.
std::string ElementName(const std::string& name, std::int64_t k, std::int64_t count) {
  if (count == 1) return name;
  const char* pattern = count < 10 ? "%s_%lld" : count < 100 ? "%s_%02lld" : "%s_%03lld";
  const auto number = static_cast<long long>(k);
  const int size = std::snprintf(nullptr, 0, pattern, name.c_str(), number);
  std::string out(static_cast<std::size_t>(size), '\0');
  std::snprintf(out.data(), out.size() + 1, pattern, name.c_str(), number);
  return out;
}

// Every element of a field repeats its name and format: longer texts than these are no real
// names or formats, and copying them once per element would make a small file cost gigabytes.
constexpr std::size_t kMaxDfnNameBytes = 255;
constexpr std::size_t kMaxDfnFormatBytes = 64;

// Counts past this are all the same to the readers: far more than any file holds.
constexpr std::int64_t kSaturatedCount = std::int64_t{1} << 40;

// Splits "20F12.4" into 20 and "F12.4"; a format without a leading count keeps count 1.
void SplitElementCount(std::string& format, std::int64_t& count) {
  count = 1;
  std::size_t digits = 0;
  while (digits < format.size() && format[digits] >= '0' && format[digits] <= '9') ++digits;
  if (digits == 0 || digits == format.size()) return;
  std::int64_t value = 0;
  for (std::size_t i = 0; i < digits; ++i) value = std::min(value * 10 + (format[i] - '0'), kSaturatedCount);
  count = value;
  format.erase(0, digits);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && EqualIgnoringCase(text.substr(0, start.size()), start);
}

}  // namespace

bool DfnField::IsRecordTypeField() const { return EqualIgnoringCase(name, "RT"); }

namespace {

// Adds the fields that one definition line declares; false at "END DEFN".
bool ParseDfnLine(std::string_view line, std::vector<DfnField>& fields) {
  static constexpr std::string_view kKey = "RT=";
  const std::size_t key = line.find(kKey);
  if (key == std::string_view::npos) return true;
  const std::size_t end = line.find(';', key);
  if (end == std::string_view::npos) return true;
  const std::string_view recordType = TrimControls(line.substr(key + kKey.size(), end - key - kKey.size()));
  if (EqualIgnoringCase(recordType, "COMM")) return true;
  std::string_view rest = line.substr(end + 1);
  while (!rest.empty()) {
    const std::size_t next = rest.find(';');
    const std::string_view declaration = TrimControls(rest.substr(0, next));
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    if (StartsWithIgnoringCase(declaration, "END DEFN")) return false;
    const std::size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    DfnField field;
    field.name = TrimControls(declaration.substr(0, colon)).substr(0, kMaxDfnNameBytes);
    if (field.name.empty()) continue;
    const std::string_view afterName = declaration.substr(colon + 1);
    const std::size_t formatEnd = afterName.find_first_of(":,");
    field.format = TrimControls(afterName.substr(0, formatEnd)).substr(0, kMaxDfnFormatBytes);
    if (formatEnd != std::string_view::npos) field.attributes = TrimControls(afterName.substr(formatEnd + 1));
    SplitElementCount(field.format, field.count);
    field.recordType = recordType;
    fields.push_back(std::move(field));
  }
  return true;
}

}  // namespace

std::vector<DfnField> ParseDfnFields(const LineStore& lines) {
  std::vector<DfnField> fields;
  for (int i = 0; i < lines.Size() && ParseDfnLine(lines.Line(i), fields); ++i) {
  }
  return fields;
}

std::vector<DfnField> ParseDfnFields(const std::vector<std::string_view>& lines) {
  std::vector<DfnField> fields;
  for (std::size_t i = 0; i < lines.size() && ParseDfnLine(lines[i], fields); ++i) {
  }
  return fields;
}

DfnOtherLines DfnLinesWithoutFields(const LineStore& lines) {
  DfnOtherLines other;
  bool ended = false;
  for (int i = 0; i < lines.Size(); ++i) {
    const std::string_view line = lines.Line(i);
    if (TrimControls(line).empty()) continue;
    if (ended) {
      other.after.emplace_back(TrimControls(line));
      continue;
    }
    std::vector<DfnField> declared;
    ended = !ParseDfnLine(line, declared);
    if (!ended && declared.empty()) other.before.emplace_back(TrimControls(line));
  }
  return other;
}

std::string DfnField::Attribute(std::string_view key) const {
  // Attributes are KEY=VALUE, parted by "," or ":".
  std::string_view rest = attributes;
  while (!rest.empty()) {
    const std::size_t next = rest.find_first_of(",:");
    const std::string_view piece = TrimControls(rest.substr(0, next));
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    const std::size_t equals = piece.find('=');
    if (equals != std::string_view::npos && EqualIgnoringCase(TrimControls(piece.substr(0, equals)), key))
      return std::string(TrimControls(piece.substr(equals + 1)));
  }
  return {};
}

std::string DfnField::Null() const {
  std::string null = Attribute("NULL");
  if (!null.empty()) return null;
  const std::string_view first = TrimControls(std::string_view(attributes).substr(0, attributes.find_first_of(",:")));
  return std::isfinite(ToFloat(first, std::numeric_limits<double>::quiet_NaN())) ? std::string(first) : std::string();
}

std::string DfnElementName(const std::string& name, std::int64_t k, std::int64_t count) {
  return ElementName(name, k, count);
}

std::int64_t CountDfnNames(const std::vector<DfnField>& fields, std::int64_t limit) {
  std::int64_t total = 0;
  for (const DfnField& field : fields) {
    total += field.count;
    if (total > limit) return -1;
  }
  return total;
}

void AddDfnNames(const std::vector<DfnField>& fields, std::vector<std::string>& names,
                 std::vector<FieldType>& types) {
  for (const DfnField& field : fields) {
    // The elements share their field's format: read once, not once per element.
    FieldType shared;
    shared.SetFormat(field.format);
    shared.attributes = field.attributes;
    for (std::int64_t k = 1; k <= field.count; ++k) {
      names.push_back(ElementName(field.name, k, field.count));
      FieldType type = shared;
      SetFieldName(type, names.back());
      type.arrayName = field.name;
      type.arrayCount = field.count;
      type.arrayElement = k;
      types.push_back(std::move(type));
    }
  }
}

std::string_view FirstToken(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && (line[first] == ' ' || line[first] == '\t')) ++first;
  std::size_t last = first;
  while (last < line.size() && line[last] != ' ' && line[last] != '\t' && line[last] != '\r') ++last;
  return line.substr(first, last - first);
}

void RefuseDfnNames(const std::string& path, std::int64_t limit) {
  Prompts().Message("The definition file\r\n" + path + "\r\ndeclares more than " + std::to_string(limit) +
                        " fields, more than its data can hold. Its field names are not used.",
                    "Definition File", PromptIcon::Warning);
}

void ReadDfnDefinitions(FileGrid& table) {
  const std::vector<DfnField> fields = ParseDfnFields(table.rawLines);
  if (CountDfnNames(fields, kMaxDefinitionNames) < 0) {
    RefuseDfnNames(table.path, kMaxDefinitionNames);
    return;
  }
  AddDfnNames(fields, table.names, table.fieldTypes);
}

void ReadNamNames(FileGrid& table) {
  for (int i = 0; i < table.rawLines.Size(); ++i) table.names.emplace_back(table.rawLines.Line(i));
}

}  // namespace tessaro
