#include "mainwindow/log_resistivity.h"

#include <cmath>
#include <cstdio>

#include "foundation/constants.h"
#include "foundation/conversions.h"

namespace tessaro {

std::string LogResistivityLine(std::string_view cell) {
  const double c = ToDouble(cell, DUMMY);
  // The logarithm of a negative resistivity has no value: such a row gets the null line, as a
  // missing one does, rather than a "nan" that model readers cannot take.
  if (c == 0 || c < 0 || IsNullValue(c)) return kLogResistivityNullLine;
  const double value = std::log10(1.0 / c);
  if (!std::isfinite(value)) return kLogResistivityNullLine;
  char line[64];
  std::snprintf(line, sizeof line, " %11.5E", value);
  return line;
}

std::string LogResistivityText(const std::vector<std::string_view>& cells) {
  std::string text;
  text.reserve(cells.size() * 14);
  for (std::string_view cell : cells) {
    text += LogResistivityLine(cell);
    text += "\r\n";
  }
  return text;
}

}  // namespace tessaro
