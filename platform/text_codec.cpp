#include "platform/text_codec.h"

#include <cstdint>
#include <cstring>

namespace tessaro {

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    // Runs of ASCII, eight bytes at a time.
    std::uint64_t word;
    while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080ull) == 0)) p += 8;
    if (p == end) break;
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int extra;
    unsigned int code;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      code = (code << 6) | (p[i] & 0x3F);
    }
    static constexpr unsigned int smallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    p += extra + 1;
  }
  return true;
}

namespace {

char AsciiLowerByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

QString DisplayText(std::string_view bytes) {
  const auto size = static_cast<qsizetype>(bytes.size());
  if (IsValidUtf8(bytes)) return QString::fromUtf8(bytes.data(), size);
  return QString::fromLatin1(bytes.data(), size);
}

std::string TextBytes(const QString& text, std::string_view original) {
  if (!original.empty() && DisplayText(original) == text) return std::string(original);
  return text.toStdString();
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  bool plain = true;
  if (a.size() == b.size()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      const char x = a[i];
      const char y = b[i];
      if (x == y) continue;
      if ((static_cast<unsigned char>(x) | static_cast<unsigned char>(y)) >= 0x80) {
        plain = false;
        break;
      }
      if (AsciiLowerByte(x) != AsciiLowerByte(y)) return false;
    }
    if (plain) return true;
  } else {
    // Texts of different lengths can still match when a letter takes other bytes in another case.
    for (std::string_view text : {a, b})
      for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) plain = false;
    if (plain) return false;
  }
  return QString::localeAwareCompare(DisplayText(a).toCaseFolded(), DisplayText(b).toCaseFolded()) == 0;
}

}  // namespace tessaro
