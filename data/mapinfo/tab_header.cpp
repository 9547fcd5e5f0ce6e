#include "data/mapinfo/tab_header.h"

#include "foundation/conversions.h"

namespace tessaro {

std::string TabFieldType(std::string_view format) {
  if (format.empty()) return std::string(format);
  const std::string_view rest = format.substr(1);
  switch (format.front()) {
    case 'A':
    case 'a': return "    String (" + std::to_string(ToInteger(rest, 20)) + ")";
    case 'F':
    case 'f': {
      // F12 (no decimals written) keeps its width; only what is missing takes the default.
      const std::size_t dot = rest.find('.');
      const std::int32_t width = ToInteger(rest.substr(0, dot), 10);
      const std::int32_t decimals = dot == std::string_view::npos ? 4 : ToInteger(rest.substr(dot + 1), 4);
      return "    Decimal (" + std::to_string(width) + ", " + std::to_string(decimals) + ")";
    }
    case 'I':
    case 'i': return "    Integer";
    default: return std::string(format);
  }
}

std::vector<std::string> TabHeaderLines(const std::string& baseName, const std::vector<std::string>& names,
                                        const std::vector<std::string>& formats) {
  std::vector<std::string> lines;
  if (names.empty() || names.size() != formats.size()) return lines;
  lines = {"!table",
           "!version 300",
           "!charset WindowsLatin1",
           " ",
           "Definition Table",
           "  File \"" + baseName + ".dat\"",
           "  Type ASCII Delimiter 32 Charset \"WindowsLatin1\"",
           "  Fields " + std::to_string(names.size())};
  for (std::size_t i = 0; i < names.size(); ++i) {
    lines.push_back("    " + names[i] + "  " + TabFieldType(formats[i]) + ";");
  }
  return lines;
}

}  // namespace tessaro
