// Pieces shared by reading and writing MapInfo tables: GDAL set-up and error capture, the
// table's own field definitions, and MapInfo styles as OGR style strings.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <mutex>

#include "platform/mitab_internal.h"

namespace tessaro {

namespace {
thread_local std::string lastError;
}

std::string mitab_c_get_last_error() { return lastError; }

namespace mitab_detail {

namespace {

void CPL_STDCALL RecordGdalError(CPLErr errorClass, CPLErrorNum, const char* message) {
  if (errorClass >= CE_Failure && message) lastError = message;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Splits off the first blank-separated word; a quoted word keeps its quotes out.
std::string_view TakeWord(std::string_view& text) {
  text = Trim(text);
  if (!text.empty() && (text.front() == '"' || text.front() == '`')) {
    const auto close = text.find(text.front(), 1);
    if (close != std::string_view::npos) {
      const auto word = text.substr(1, close - 1);
      text.remove_prefix(close + 1);
      return word;
    }
  }
  std::size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  const auto word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

// Reads the integers of "(20)" or "(10, 2)"; missing numbers stay as they were.
void ReadSizes(std::string_view text, int& width, int& precision) {
  const auto open = text.find('(');
  if (open == std::string_view::npos) return;
  const char* p = text.data() + open + 1;
  const char* end = text.data() + text.size();
  int* targets[2] = {&width, &precision};
  for (int* target : targets) {
    while (p < end && (*p == ' ' || *p == ',' || *p == '\t')) ++p;
    const auto result = std::from_chars(p, end, *target);
    if (result.ec != std::errc()) return;
    p = result.ptr;
  }
}

bool ParseFieldLine(std::string_view line, FieldDefinition& field) {
  field.name = std::string(TakeWord(line));
  line = Trim(line);
  std::size_t typeEnd = 0;
  while (typeEnd < line.size() && std::isalpha(static_cast<unsigned char>(line[typeEnd]))) ++typeEnd;
  field.type = TypeCodeOfName(line.substr(0, typeEnd));
  if (field.name.empty() || field.type == 0) return false;
  ReadSizes(line.substr(typeEnd), field.width, field.precision);
  if (field.type != mitab::kChar && field.type != mitab::kDecimal) field.width = 0;
  if (field.type != mitab::kDecimal) field.precision = 0;
  return true;
}

std::string ColourText(int colour) {
  static const char digits[] = "0123456789abcdef";
  const int rgb = ColourToMapInfo(colour) & 0xFFFFFF;
  std::string text = "#000000";
  for (int i = 0; i < 6; ++i) text[6 - i] = digits[(rgb >> (4 * i)) & 0xF];
  return text;
}

std::string NumberText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// "#rrggbb" (an alpha pair may follow) to the program's colour; fallback when unreadable.
int ReadColour(std::string_view value, int fallback) {
  if (value.size() < 7 || value.front() != '#') return fallback;
  int rgb = 0;
  const auto result = std::from_chars(value.data() + 1, value.data() + 7, rgb, 16);
  return result.ec == std::errc() && result.ptr == value.data() + 7 ? MapInfoToColour(rgb) : fallback;
}

// A length such as "2px", "1.5pt" or "0.7mm" in points (pixels count as points); -1 when unreadable.
double ReadPoints(std::string_view value, bool& pixels) {
  double number = 0;
  const auto result = std::from_chars(value.data(), value.data() + value.size(), number);
  if (result.ec != std::errc()) return -1;
  const std::string_view unit(result.ptr, value.data() + value.size() - result.ptr);
  pixels = unit == "px" || unit.empty();
  if (unit == "mm") return number * 72.0 / 25.4;
  if (unit == "cm") return number * 72.0 / 2.54;
  if (unit == "in") return number * 72.0;
  return number;
}

// The number after prefix in an id list such as "mapinfo-pen-2,ogr-pen-0"; -1 when absent.
int IdNumber(std::string_view ids, std::string_view prefix) {
  const auto at = ids.find(prefix);
  if (at == std::string_view::npos) return -1;
  int number = -1;
  std::from_chars(ids.data() + at + prefix.size(), ids.data() + ids.size(), number);
  return number;
}

void ApplyPen(std::string_view key, std::string_view value, Style& style) {
  style.hasPen = true;
  if (key == "c") {
    style.penColour = ReadColour(value, style.penColour);
  } else if (key == "w") {
    bool pixels = true;
    const double size = ReadPoints(value, pixels);
    if (size < 0) return;
    style.penWidth = pixels ? std::clamp(static_cast<int>(std::lround(size)), 1, 7)
                            : std::max(11, 10 + static_cast<int>(std::lround(size * 10)));
  } else if (key == "id") {
    const int pattern = IdNumber(value, "mapinfo-pen-");
    if (pattern > 0)
      style.penPattern = pattern;
    else if (IdNumber(value, "ogr-pen-") == 1)
      style.penPattern = 1;  // OGR's "no pen"
  }
}

void ApplySymbol(std::string_view key, std::string_view value, Style& style) {
  style.hasSymbol = true;
  if (key == "c") {
    style.symbolColour = ReadColour(value, style.symbolColour);
  } else if (key == "s") {
    bool pixels = true;
    const double size = ReadPoints(value, pixels);
    if (size >= 0) style.symbolSize = static_cast<int>(std::lround(size));
  } else if (key == "id") {
    const int font = IdNumber(value, "font-sym-");
    const int symbol = font >= 0 ? font : IdNumber(value, "mapinfo-sym-");
    if (symbol >= 0) style.symbolNo = symbol;
    style.fontSymbol = font >= 0;
  } else if (key == "f") {
    style.font = std::string(value);
  }
}

// Calls apply(key, value) for every "key:value" of a parameter list; quotes group.
template <typename Apply>
void ForEachParameter(std::string_view list, Apply apply) {
  std::size_t start = 0;
  bool quoted = false;
  for (std::size_t i = 0; i <= list.size(); ++i) {
    if (i < list.size() && list[i] == '"') quoted = !quoted;
    if (i < list.size() && (quoted || list[i] != ',')) continue;
    const auto parameter = list.substr(start, i - start);
    start = i + 1;
    const auto colon = parameter.find(':');
    if (colon == std::string_view::npos) continue;
    auto value = Trim(parameter.substr(colon + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    apply(Trim(parameter.substr(0, colon)), value);
  }
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char l, char r) {
           return std::tolower(static_cast<unsigned char>(l)) == std::tolower(static_cast<unsigned char>(r));
         });
}

void UseDriverDatumNames(OGRSpatialReferenceH srs) {
  // The names PROJ gives these datums, and the name the driver's datum list has for each.
  static const std::pair<std::string_view, const char*> names[] = {
      {"Australian_Geodetic_Datum_1966", "Australian_Geodetic_Datum_66"},
      {"Australian Geodetic Datum 1966", "Australian_Geodetic_Datum_66"},
      {"Australian_Geodetic_Datum_1984", "Australian_Geodetic_Datum_84"},
      {"Australian Geodetic Datum 1984", "Australian_Geodetic_Datum_84"},
  };
  if (!srs) return;
  const char* datum = OSRGetAttrValue(srs, "DATUM", 0);
  if (!datum) return;
  for (const auto& [proj, driver] : names) {
    if (!EqualsNoCase(datum, proj)) continue;
    OSRSetAttrValue(srs, OSRIsProjected(srs) ? "PROJCS|GEOGCS|DATUM" : "GEOGCS|DATUM", driver);
    return;
  }
}

std::string LowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string ClauseBody(const std::string& clause) {
  std::string body = clause;
  const auto bounds = LowerAscii(body).find("bounds");
  if (bounds != std::string::npos) body.erase(bounds);
  const auto first = body.find_first_not_of(" \t\r\n");
  body = first == std::string::npos ? "" : body.substr(first);
  if (LowerAscii(body.substr(0, 8)) == "coordsys") body.erase(0, 8);
  const auto start = body.find_first_not_of(" \t\r\n");
  const auto end = body.find_last_not_of(" \t\r\n");
  return start == std::string::npos ? "" : body.substr(start, end - start + 1);
}

SrsPtr SrsFromClause(const std::string& clause) {
  const std::string body = ClauseBody(clause);
  SrsPtr srs(OSRNewSpatialReference(nullptr));
  if (OSRImportFromMICoordSys(srs.get(), (body.empty() ? kLongitudeLatitude : body).c_str()) != OGRERR_NONE)
    return nullptr;
  return srs;
}

void EnsureGdal() {
  static std::once_flag once;
  std::call_once(once, [] { GDALAllRegister(); });
}

QuietGdal::QuietGdal() { CPLPushErrorHandler(RecordGdalError); }
QuietGdal::~QuietGdal() { CPLPopErrorHandler(); }

void SetLastError(std::string message) { lastError = std::move(message); }

int TypeCodeOfName(std::string_view name) {
  static const std::pair<std::string_view, int> names[] = {
      {"char", mitab::kChar},       {"integer", mitab::kInteger}, {"smallint", mitab::kSmallInt},
      {"decimal", mitab::kDecimal}, {"float", mitab::kFloat},     {"date", mitab::kDate},
      {"logical", mitab::kLogical}, {"time", mitab::kTime},       {"datetime", mitab::kDateTime}};
  for (const auto& [text, code] : names)
    if (EqualsNoCase(name, text)) return code;
  return 0;
}

std::vector<FieldDefinition> ParseFieldBlock(std::string_view text) {
  std::vector<FieldDefinition> fields;
  std::size_t count = 0;
  bool inBlock = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty()) continue;
    if (!inBlock) {
      auto rest = line;
      const auto word = TakeWord(rest);
      if (!EqualsNoCase(word, "Fields") && !EqualsNoCase(word, "Columns")) continue;
      rest = Trim(rest);
      const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), count);
      if (result.ec != std::errc() || count == 0 || count > 4096) return {};
      inBlock = true;
      continue;
    }
    FieldDefinition field;
    if (!ParseFieldLine(line, field)) return {};
    fields.push_back(std::move(field));
    if (fields.size() == count) return fields;
  }
  return {};
}

bool ParseBounds(std::string_view clause, double bounds[4]) {
  std::size_t at = std::string_view::npos;
  for (std::size_t i = 0; i + 6 <= clause.size(); ++i)
    if (EqualsNoCase(clause.substr(i, 6), "bounds")) at = i;
  if (at == std::string_view::npos) return false;
  const char* p = clause.data() + at + 6;
  const char* end = clause.data() + clause.size();
  for (int i = 0; i < 4; ++i) {
    while (p < end && (*p == ' ' || *p == '(' || *p == ')' || *p == ',' || *p == '\t')) ++p;
    if (p < end && *p == '+') ++p;
    const auto result = std::from_chars(p, end, bounds[i]);
    if (result.ec != std::errc()) return false;
    p = result.ptr;
  }
  return true;
}

Style ParseStyleString(std::string_view text) {
  Style style;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto open = text.find('(', pos);
    if (open == std::string_view::npos) break;
    bool quoted = false;
    std::size_t close = open + 1;
    for (; close < text.size(); ++close) {
      if (text[close] == '"')
        quoted = !quoted;
      else if (!quoted && text[close] == ')')
        break;
    }
    const auto tool = Trim(text.substr(pos, open - pos));
    const auto parameters = text.substr(open + 1, std::min(close, text.size()) - open - 1);
    if (tool == "PEN") {
      ForEachParameter(parameters, [&](auto key, auto value) { ApplyPen(key, value, style); });
    } else if (tool == "SYMBOL") {
      ForEachParameter(parameters, [&](auto key, auto value) { ApplySymbol(key, value, style); });
    } else if (tool == "LABEL") {
      style.hasLabel = true;
    }
    pos = text.find(';', close);
    pos = pos == std::string_view::npos ? text.size() : pos + 1;
  }
  return style;
}

std::string MakeStyleString(int type, const Style& style) {
  // The driver parses the string of every feature it writes, at a cost that grows with the
  // parameters, so values equal to its defaults are left out: they give the same table.
  std::string parameters;
  const auto add = [&parameters](const std::string& parameter) {
    if (!parameters.empty()) parameters += ',';
    parameters += parameter;
  };
  const std::string colour = ColourText(type == mitab::kPolyline || type == mitab::kRegion ? style.penColour
                                                                                           : style.symbolColour);
  const bool black = colour == "#000000";
  if (type == mitab::kPolyline || type == mitab::kRegion) {
    // The driver keeps whole pixels, and widths in points as points.
    const int width = std::clamp(style.penWidth, 1, 2047);
    const int pattern = std::max(1, style.penPattern);
    if (width != kDefaultPenWidth)
      add("w:" + (width <= 7    ? std::to_string(width) + "px"
                  : width <= 10 ? std::string("7px")
                                : NumberText((width - 10) / 10.0) + "pt"));
    if (!black) add("c:" + colour);
    if (pattern != mitab::kSolidPen) add("id:\"mapinfo-pen-" + std::to_string(pattern) + "\"");
    return parameters.empty() ? std::string() : "PEN(" + parameters + ")";
  }
  const int size = std::max(1, style.symbolSize);
  // A font point names its symbol and font, which is what makes the driver store a font point.
  if (type == mitab::kFontPoint) add("id:\"font-sym-" + std::to_string(style.symbolNo) + "\"");
  if (type != mitab::kFontPoint && style.symbolNo != kDefaultSymbol)
    add("id:\"mapinfo-sym-" + std::to_string(style.symbolNo) + "\"");
  if (!black) add("c:" + colour);
  if (size != kDefaultSymbolSize) add("s:" + std::to_string(size) + "pt");
  if (type == mitab::kFontPoint) {
    std::string font;
    for (char c : style.font)
      if (c != '"') font += c;
    add("f:\"" + font + "\"");
  }
  return parameters.empty() ? std::string() : "SYMBOL(" + parameters + ")";
}

}  // namespace mitab_detail
}  // namespace tessaro
