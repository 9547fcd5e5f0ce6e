#include "data/definition_readers.h"

#include <cstdio>
#include <string>

#include "data/file_grid.h"
#include "foundation/conversions.h"

namespace tessaro {

namespace {

// Far above any real array field (spectra run to a few thousand channels); a larger count is a
// damaged line, and expanding it would make millions of names before the data is even read.
constexpr int kMaxElementCount = 100000;

// The name of element k (from 1) of a field with count elements: zero-padded to the count's
// number of digits, so the elements of a 20-element field are NAME_01 to NAME_20.
std::string ElementName(const std::string& name, int k, int count) {
  if (count == 1) return name;
  const char* pattern = count < 10 ? "%s_%d" : count < 100 ? "%s_%02d" : "%s_%03d";
  const int size = std::snprintf(nullptr, 0, pattern, name.c_str(), k);
  std::string out(static_cast<std::size_t>(size), '\0');
  std::snprintf(out.data(), out.size() + 1, pattern, name.c_str(), k);
  return out;
}

// Splits "20F12.4" into 20 and "F12.4"; a format without a leading count keeps count 1.
void SplitElementCount(std::string& format, int& count) {
  count = 1;
  const std::string digits = NormaliseNumberText(format, false);
  if (digits.size() != format.size()) return;
  const std::size_t blank = digits.find(' ');
  if (blank == std::string::npos) return;
  count = ToInteger(std::string_view(digits).substr(0, blank), 1);
  format.erase(0, blank);
}

}  // namespace

void ReadDfnDefinitions(FileGrid& table) {
  static constexpr std::string_view kKey = "RT=;";
  for (int i = 0; i < table.rawLines.Size(); ++i) {
    const std::string_view line = table.rawLines.Line(i);
    const std::size_t key = line.find(kKey);
    if (key == std::string_view::npos) continue;
    const std::string_view rest = line.substr(key + kKey.size());
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string name(rest.substr(0, colon));
    std::string format;
    const std::size_t second = rest.find(':', colon + 1);
    if (second != std::string_view::npos) format.assign(rest.substr(colon + 1, second - colon - 1));
    int count = 1;
    SplitElementCount(format, count);
    if (count > kMaxElementCount) continue;
    for (int k = 1; k <= count; ++k) {
      table.names.push_back(ElementName(name, k, count));
      FieldType field;
      SetFieldName(field, table.names.back());
      field.SetFormat(format);
      table.fieldTypes.push_back(std::move(field));
    }
  }
}

void ReadNamNames(FileGrid& table) {
  for (int i = 0; i < table.rawLines.Size(); ++i) table.names.emplace_back(table.rawLines.Line(i));
}

}  // namespace tessaro
