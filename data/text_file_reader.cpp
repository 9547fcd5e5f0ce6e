#include "data/text_file_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace tessaro {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// UTF-16 code units after the byte-order mark to UTF-8, up to the first NUL. A lone surrogate
// becomes U+FFFD; an odd last byte is dropped.
std::string Utf16ToUtf8(const std::string& bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  const auto unit = [&](std::size_t i) -> char16_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const char16_t first = unit(i);
    if (first == 0) break;
    char32_t code = first;
    if (first >= 0xD800 && first < 0xDC00 && i + 3 < bytes.size()) {
      const char16_t second = unit(i + 2);
      if (second >= 0xDC00 && second < 0xE000) {
        code = 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) + (second - 0xDC00);
        i += 2;
      } else {
        code = 0xFFFD;
      }
    } else if (first >= 0xD800 && first < 0xE000) {
      code = 0xFFFD;
    }
    AppendUtf8(out, code);
  }
  return out;
}

// True when text holds at least lines line ends (CR LF counted once).
bool HoldsLines(const std::string& text, int lines) {
  int ends = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      if (++ends >= lines) return true;
    }
  }
  return false;
}

}  // namespace

std::string DecodeTextBytes(std::string bytes) {
  if (bytes.size() >= 2) {
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    if (b0 == 0xFF && b1 == 0xFE) return Utf16ToUtf8(bytes, false);
    if (b0 == 0xFE && b1 == 0xFF) return Utf16ToUtf8(bytes, true);
  }
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  const std::size_t nul = bytes.find('\0');
  if (nul != std::string::npos) bytes.resize(nul);
  return bytes;
}

TextReadResult ReadTextFile(const std::string& path, int maxLines) {
  TextReadResult result;
  errno = 0;
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    result.ok = false;
    result.error = std::strerror(errno ? errno : EIO);
    return result;
  }
  std::error_code sizeError;
  const auto size = std::filesystem::file_size(path, sizeError);
  std::string bytes;
  // A whole file is read in one call into a buffer of its size, so a large file is neither
  // copied nor touched twice; more follows only when the file turns out longer (or its size
  // is not known, as for /proc files). Header reads double their chunk so that a file of very
  // long lines is still read in O(n).
  if (maxLines <= 0) {
    if (!sizeError && size > 0) {
      bytes.resize(static_cast<std::size_t>(size));
      bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    }
    char more[64 * 1024];
    while (!std::feof(file.get()) && !std::ferror(file.get())) {
      const std::size_t got = std::fread(more, 1, sizeof more, file.get());
      bytes.append(more, got);
    }
  } else {
    std::size_t chunk = 64 * 1024;
    for (;;) {
      const std::size_t used = bytes.size();
      bytes.resize(used + chunk);
      const std::size_t got = std::fread(bytes.data() + used, 1, chunk, file.get());
      bytes.resize(used + got);
      // Decoding first counts lines of UTF-16 text correctly.
      if (got < chunk || HoldsLines(DecodeTextBytes(bytes), maxLines)) break;
      chunk *= 2;
    }
  }
  if (std::ferror(file.get())) {
    result.ok = false;
    result.error = std::strerror(errno ? errno : EIO);
  }
  result.text = DecodeTextBytes(std::move(bytes));
  return result;
}

}  // namespace tessaro
