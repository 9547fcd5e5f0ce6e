#include "data/grid/ers_header.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "foundation/ascii_text.h"

namespace tessaro {

namespace {

struct Entry {
  std::string key;    // lower case
  std::string value;  // unquoted
};

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Every "Key = Value" line; block structure is not needed because the keys read are unique.
std::vector<Entry> Entries(std::string_view text) {
  std::vector<Entry> entries;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const auto line = text.substr(start, end - start);
    start = end + 1;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    auto value = Trim(line.substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    entries.push_back({AsciiLowered(Trim(line.substr(0, equals))), std::string(value)});
  }
  return entries;
}

const std::string* Find(const std::vector<Entry>& entries, std::string_view key) {
  for (const auto& entry : entries)
    if (entry.key == key) return &entry.value;
  return nullptr;
}

std::optional<double> Number(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Degrees, minutes and seconds as "d:m:s" (the form for geographic registrations) or a plain
// number.
std::optional<double> Angle(std::string_view text) {
  text = Trim(text);
  if (text.find(':') == std::string_view::npos) return Number(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  double total = 0;
  double scale = 1;
  while (!text.empty()) {
    const auto colon = text.find(':');
    const auto part = Number(text.substr(0, colon));
    if (!part) return std::nullopt;
    total += *part / scale;
    scale *= 60;
    text = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  }
  return negative ? -total : total;
}

std::optional<std::int64_t> Whole(const std::string* text) {
  if (!text) return std::nullopt;
  const auto value = Number(*text);
  if (!value || *value != std::floor(*value) || std::fabs(*value) > 9e15) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

std::optional<ErsCellType> CellTypeNamed(const std::string& name) {
  static const std::pair<const char*, ErsCellType> kTypes[] = {
      {"ieee4bytereal", ErsCellType::Float32},    {"ieee8bytereal", ErsCellType::Float64},
      {"signed8bitinteger", ErsCellType::Int8},   {"unsigned8bitinteger", ErsCellType::UInt8},
      {"signed16bitinteger", ErsCellType::Int16}, {"unsigned16bitinteger", ErsCellType::UInt16},
      {"signed32bitinteger", ErsCellType::Int32}, {"unsigned32bitinteger", ErsCellType::UInt32}};
  const auto lower = AsciiLowered(name);
  for (const auto& [key, type] : kTypes)
    if (lower == key) return type;
  return std::nullopt;
}

double NumberOr(const std::vector<Entry>& entries, std::string_view key, double fallback) {
  const auto* text = Find(entries, key);
  return text ? Number(*text).value_or(fallback) : fallback;
}

// The registration corner: eastings/northings, else metres, else geographic degrees.
void ReadRegistration(const std::vector<Entry>& entries, ErsHeader& header) {
  const std::pair<const char*, const char*> kPairs[] = {
      {"eastings", "northings"}, {"metersx", "metersy"}, {"longitude", "latitude"}};
  for (const auto& [east, north] : kPairs) {
    const auto* x = Find(entries, east);
    const auto* y = Find(entries, north);
    if (!x && !y) continue;
    header.registrationEast = x ? Angle(*x).value_or(0) : 0;
    header.registrationNorth = y ? Angle(*y).value_or(0) : 0;
    if (std::string_view(east) == "longitude") header.geographic = true;
    return;
  }
}

}  // namespace

int ErsHeader::CellBytes() const {
  switch (cellType) {
    case ErsCellType::Float64: return 8;
    case ErsCellType::Int8:
    case ErsCellType::UInt8: return 1;
    case ErsCellType::Int16:
    case ErsCellType::UInt16: return 2;
    default: return 4;
  }
}

ErsParseResult ParseErsHeader(std::string_view text) {
  const auto entries = Entries(text);
  ErsHeader header;
  const auto cells = Whole(Find(entries, "nrofcellsperline"));
  const auto lines = Whole(Find(entries, "nroflines"));
  const auto bands = Whole(Find(entries, "nrofbands")).value_or(1);
  constexpr std::int64_t kMaxCount = 0x7fffffff;
  if (!cells || !lines || *cells <= 0 || *lines <= 0 || *cells > kMaxCount || *lines > kMaxCount)
    return {std::nullopt, "no valid NrOfCellsPerLine and NrOfLines"};
  if (bands <= 0 || bands > 0xffff) return {std::nullopt, "no valid NrOfBands"};
  header.cellsPerLine = static_cast<std::int32_t>(*cells);
  header.lines = static_cast<std::int32_t>(*lines);
  header.bands = static_cast<std::int32_t>(bands);
  if (const auto* type = Find(entries, "celltype")) {
    const auto cellType = CellTypeNamed(*type);
    if (!cellType) return {std::nullopt, "unsupported CellType " + *type};
    header.cellType = *cellType;
  }
  if (const auto* order = Find(entries, "byteorder")) header.msbFirst = AsciiLowered(*order) != "lsbfirst";
  // A header without CellInfo describes cells of one unit, as the format itself takes them.
  header.xDimension = NumberOr(entries, "xdimension", 1);
  header.yDimension = NumberOr(entries, "ydimension", 1);
  header.registrationCellX = NumberOr(entries, "registrationcellx", 0);
  header.registrationCellY = NumberOr(entries, "registrationcelly", 0);
  ReadRegistration(entries, header);
  const auto valueOf = [&](std::string_view key) {
    const std::string* value = Find(entries, key);
    return value ? *value : std::string();
  };
  header.datum = valueOf("datum");
  header.projection = valueOf("projection");
  header.units = AsciiLowered(valueOf("units"));
  if (AsciiLowered(valueOf("projection")) == "geodetic" || AsciiLowered(valueOf("coordinatetype")) == "ll")
    header.geographic = true;
  if (const auto* null = Find(entries, "nullcellvalue")) header.nullCellValue = Number(*null);
  const auto offset = Whole(Find(entries, "headeroffset")).value_or(0);
  if (offset < 0) return {std::nullopt, "negative HeaderOffset"};
  header.headerOffset = offset;
  return {header, {}};
}

}  // namespace tessaro
