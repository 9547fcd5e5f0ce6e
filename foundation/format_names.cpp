#include "foundation/format_names.h"

#include <unordered_set>

#include "foundation/ascii_text.h"

namespace tessaro {

namespace {

bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32 || c == 127; }

std::string Replaced(std::string_view text, std::string_view refused, std::string_view empty) {
  if (text.empty()) return std::string(empty);
  std::string clean(text);
  for (char& c : clean)
    if (IsControlOrBlank(c) || refused.find(c) != std::string_view::npos) c = '_';
  return clean;
}

}  // namespace

std::vector<std::string> UniqueNames(std::vector<std::string> names) {
  std::unordered_set<std::string> taken;
  taken.reserve(names.size() * 2);
  // Every name as given is reserved first, so that "A_2" of the table is never given to the
  // second of two "A" columns.
  std::unordered_set<std::string> given;
  for (const std::string& name : names) given.insert(AsciiLowered(name));
  for (std::string& name : names) {
    std::string lowered = AsciiLowered(name);
    if (taken.insert(lowered).second) continue;
    for (int n = 2;; ++n) {
      std::string candidate = name + "_" + std::to_string(n);
      lowered = AsciiLowered(candidate);
      if (given.count(lowered) == 0 && taken.insert(lowered).second) {
        name = std::move(candidate);
        break;
      }
    }
  }
  return names;
}

std::vector<std::string> GdfFieldNames(const std::vector<std::string>& names) {
  std::vector<std::string> clean;
  clean.reserve(names.size());
  for (const std::string& name : names)
    clean.push_back(Replaced(name, "/:*?<>|.!@#$%^&*()[]{}-+,;=\"'", "FIELD"));
  return UniqueNames(std::move(clean));
}

std::string LasMnemonic(std::string_view name) {
  std::string clean = Replaced(name, ".:,\"", "CURVE");
  if (clean.front() == '#' || clean.front() == '~') clean.front() = '_';
  return clean;
}

std::vector<std::string> LasMnemonics(const std::vector<std::string>& names) {
  std::vector<std::string> clean;
  clean.reserve(names.size());
  for (const std::string& name : names) clean.push_back(LasMnemonic(name));
  return UniqueNames(std::move(clean));
}

std::string LasTextCell(std::string_view cell) { return Replaced(cell, ",\"", ""); }

}  // namespace tessaro
