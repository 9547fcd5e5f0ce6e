#pragma once
// The MapInfo TAB header that lets MapInfo open a blank-delimited ASEG-GDF data file directly.

#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// MapInfo type text of a definition format, by its first character:
//   A8 -> "    String (8)"    (A alone: width 20)
//   F12.3 -> "    Decimal (12, 3)" (width 10 and decimals 4 when missing)
//   I10 -> "    Integer"
// any other format, or an empty one, is returned unchanged.
std::string TabFieldType(std::string_view format);

// The header lines for the data file baseName + ".dat" with one field per name, typed by the
// format at the same index. Empty unless there is at least one name and one format per name.
std::vector<std::string> TabHeaderLines(const std::string& baseName, const std::vector<std::string>& names,
                                        const std::vector<std::string>& formats);

}  // namespace tessaro
