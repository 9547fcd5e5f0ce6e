#include "mainwindow/plot_registration.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tessaro {
namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// Position of the extension's dot in the last path component, or npos.
std::size_t ExtensionDot(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string::npos;
  return dot;
}

}  // namespace

std::string RegistrationNumber(double value) {
  if (!std::isfinite(value)) return "0.0";
  const double magnitude = std::fabs(value);
  const int integerDigits = magnitude < 1.0 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  const int decimals = std::clamp(15 - integerDigits, 1, 15);
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  const std::size_t dot = text.find('.');
  if (dot != std::string::npos) {
    std::size_t end = text.size();
    while (end > dot + 2 && text[end - 1] == '0') --end;
    text.resize(end);
  }
  if (text == "-0.0") text = "0.0";
  return text;
}

std::string PlotRegistrationText(const std::string& imageFileName, const PlotCorners& c, const std::string& clause) {
  auto point = [](double x, double y, int px, int py, const char* gap, int number, bool last) {
    return "  (" + RegistrationNumber(x) + "," + RegistrationNumber(y) + ") (" + std::to_string(px) + "," + std::to_string(py) + ")" +
           gap + "Label \"Pt " + std::to_string(number) + "\"" + (last ? "" : ",") + "\r\n";
  };
  std::string text = "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n\r\nDefinition Table\r\n";
  text += "  File \"" + imageFileName + "\"\r\n";
  text += "  Type \"RASTER\"\r\n";
  text += point(c.xLeft, c.yTop, c.left, c.top, " ", 1, false);
  text += point(c.xRight, c.yTop, c.right, c.top, "  ", 2, false);
  text += point(c.xRight, c.yBottom, c.right, c.bottom, "  ", 3, false);
  text += point(c.xLeft, c.yBottom, c.left, c.bottom, "  ", 4, true);
  text += clause + "\r\n";
  text += "  Units \"m\"\r\n  RasterStyle 4 1\r\n  RasterStyle 7 16777215\r\n";
  return text;
}

std::string PlotImageName(const std::string& chosen) {
  const std::size_t dot = ExtensionDot(chosen);
  if (dot != std::string::npos && Lower(chosen.substr(dot)) == ".tab") return chosen.substr(0, dot) + ".png";
  return chosen;
}

std::string PlotRegistrationName(const std::string& imagePath) {
  const std::size_t dot = ExtensionDot(imagePath);
  return (dot == std::string::npos ? imagePath : imagePath.substr(0, dot)) + ".tab";
}

}  // namespace tessaro
