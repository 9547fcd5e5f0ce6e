#pragma once
// Trimming and case folding of byte texts that do not depend on the locale: only ASCII letters
// change case, and any other byte is kept as it is.

#include <string>
#include <string_view>

namespace tessaro {

// text without its leading and trailing bytes up to 32 (blanks, tabs, line ends, controls).
// Inline: number reading calls it once per cell.
inline std::string_view TrimControls(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
  return text.substr(first, last - first);
}
// c lowered when it is an ASCII capital, else c.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// text with its ASCII capitals lowered.
std::string AsciiLowered(std::string_view text);
// True when a and b differ at most in the case of ASCII letters.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tessaro
