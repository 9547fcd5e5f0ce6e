#include "mainwindow/xy_interaction.h"

#include <algorithm>
#include <cmath>

#include "foundation/constants.h"

namespace tessaro {

AxisRange WidenedAxisRange(double minimum, double maximum, double factor) {
  const float low = static_cast<float>(minimum);
  const float high = static_cast<float>(maximum);
  float range = high - low;
  if (range == 0.0f) range = 0.0001f;
  return {low - range * factor, high + range * factor};
}

MultiXYRange ChooseMultiXYRange(std::string_view name, bool defaultRanges, bool absolute, double columnMinimum,
                                double columnMaximum) {
  const auto holds = [name](std::string_view part) { return name.find(part) != std::string_view::npos; };
  if (defaultRanges && (holds("rho(%dif") || holds("phz(%dif"))) return {absolute ? 0.0 : -20.0, 20.0, false};
  if (defaultRanges && (holds("phz(Z") || holds("rho(Z"))) return {absolute ? 0.0 : -4.0, 4.0, false};
  MultiXYRange range{columnMinimum, columnMaximum, defaultRanges && name.starts_with("rho")};
  if (absolute) range = {0.0, std::max(std::fabs(columnMinimum), std::fabs(columnMaximum)), range.invertedPseudo};
  return range;
}

namespace {
bool SameSingle(double a, double b) { return static_cast<float>(a) == static_cast<float>(b); }
bool InFloatRange(double value) { return std::fabs(value) <= 3.4e38; }
}  // namespace

bool MultiXYValueHasColour(double value, const NullValues& nulls) {
  if (!InFloatRange(value)) return false;
  return !SameSingle(value, -1e32) && !SameSingle(value, -99999.0) && !SameSingle(value, -99999.9) &&
         !nulls.Matches(value);
}

bool MultiXYCoordinateDrawn(double value, const NullValues& nulls) {
  if (!InFloatRange(value) || std::isnan(value)) return false;
  return !SameSingle(value, -1e32) && !IsNullValue(value) && !nulls.Matches(value);
}

WindowNudge NudgeOfTag(int tag) {
  const int sign = (tag & 32) ? 1 : -1;
  const int what = tag <= 20 ? tag : tag - 32;
  WindowNudge nudge;
  switch (what) {
    case 2: nudge.top = sign; break;
    case 4: nudge.left = sign; break;
    case 8: nudge.width = sign; break;
    case 16: nudge.height = sign; break;
    default: break;
  }
  return nudge;
}

std::string MultiXYIniPathOf(const std::string& folder, const std::string& baseName, const std::string& group) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + baseName + group + "_XY_window.pos.ini";
}

std::string PositionFileText(const std::map<std::string, std::string>& values) {
  std::string text;
  for (const char* key : kXYPlotWindowKeys) {
    const auto found = values.find(key);
    text += std::string(key) + "=" + (found == values.end() ? std::string() : found->second) + "\r\n";
  }
  return text;
}

std::map<std::string, std::string> ReadPositionFileText(std::string_view text) {
  std::map<std::string, std::string> values;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) values[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
    start = end + 1;
  }
  return values;
}

}  // namespace tessaro
