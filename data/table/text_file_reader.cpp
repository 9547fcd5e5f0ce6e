#include "data/table/text_file_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "foundation/parallel_blocks.h"

namespace tessaro {

namespace {

void AppendUtf8(TextBuffer& out, char32_t code) {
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

// UTF-16 code units after the byte-order mark to UTF-8; a NUL unit stays a NUL byte. A lone
// surrogate becomes U+FFFD; an odd last byte is dropped.
TextBuffer Utf16ToUtf8(const TextBuffer& bytes, bool bigEndian) {
  TextBuffer out;
  out.reserve(bytes.size());
  const auto unit = [&](std::size_t i) -> char16_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  };
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    const char16_t first = unit(i);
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

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Reads up to count bytes at offset into out; the bytes read, with errno kept on failure.
std::size_t ReadAt(int fd, char* out, std::size_t count, std::size_t offset, int& error) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::pread(fd, out + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno ? errno : EIO;
      break;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// NUL bytes that end a file are padding (a logger's file grown ahead of its data), no text.
bool EndsWithPadding(const TextBuffer& bytes) { return !bytes.empty() && bytes[bytes.size() - 1] == '\0'; }

bool StartsWithMark(const TextBuffer& bytes) {
  const std::string_view start = bytes.view().substr(0, 3);
  return start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF") || start == "\xEF\xBB\xBF";
}

// The whole file: its size is read into fresh memory at once, each part by its own thread, which
// also counts the part's line starts while the bytes are fresh in its cache. Whatever follows
// (a file that grew meanwhile) is read after.
void ReadWholeFile(int fd, std::size_t size, TextReadResult& result) {
  TextBuffer& bytes = result.text;
  std::vector<LineStarts> parts = TextParts(size);
  bytes.ResizeForOverwrite(size);
  std::vector<std::size_t> got(parts.size(), 0);
  std::vector<int> errors(parts.size(), 0);
  ParallelBlocks(static_cast<std::int64_t>(parts.size()), 1,
                 [&](std::int64_t block, std::int64_t, std::int64_t) {
                   const auto p = static_cast<std::size_t>(block);
                   LineStarts& part = parts[p];
                   char* out = bytes.data() + part.begin;
                   got[p] = ReadAt(fd, out, part.end - part.begin, part.begin, errors[p]);
                   if (got[p] != part.end - part.begin) return;
                   // A start at the part's first byte depends on the byte before, which another thread reads.
                   part.count = CountLineStarts(bytes.view().substr(0, part.end), part.begin + 1, part.end);
                 });
  bool whole = true;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    if (got[p] == parts[p].end - parts[p].begin) continue;
    // A failure or a file cut short: keep what was read up to there.
    bytes.Truncate(parts[p].begin + got[p]);
    if (errors[p]) {
      result.ok = false;
      result.error = std::strerror(errors[p]);
    }
    whole = false;
    break;
  }
  if (whole) {
    char more[64 * 1024];
    int error = 0;
    for (std::size_t n; (n = ReadAt(fd, more, sizeof more, bytes.size(), error)) > 0;) bytes.append(more, n);
    if (error) {
      result.ok = false;
      result.error = std::strerror(error);
    }
  }
  if (!whole || bytes.size() != size || EndsWithPadding(bytes) || StartsWithMark(bytes)) return;
  for (LineStarts& part : parts) part.count += CountLineStarts(bytes.view(), part.begin, part.begin + 1);
  result.lineStarts = std::move(parts);
}

// True when text holds at least lines line ends (CR LF counted once).
bool HoldsLines(const TextBuffer& text, int lines) {
  int ends = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      if (++ends >= lines) return true;
    }
  }
  return false;
}

}  // namespace

TextBuffer DecodeTextBytes(TextBuffer bytes) {
  if (bytes.size() >= 2) {
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    if (b0 == 0xFF && b1 == 0xFE) {
      bytes = Utf16ToUtf8(bytes, false);
    } else if (b0 == 0xFE && b1 == 0xFF) {
      bytes = Utf16ToUtf8(bytes, true);
    } else if (bytes.view().starts_with("\xEF\xBB\xBF")) {
      bytes.ErasePrefix(3);
    }
  }
  // A NUL byte inside the text is a character of its cell, kept so that nothing after it is lost
  // and a save writes the file back whole; only the padding at the end is dropped.
  std::size_t end = bytes.size();
  while (end > 0 && bytes[end - 1] == '\0') --end;
  if (end < bytes.size()) bytes.Truncate(end);
  return bytes;
}

TextReadResult ReadTextFile(const std::string& path, int maxLines) {
  TextReadResult result;
  errno = 0;
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Get() < 0) {
    result.ok = false;
    result.error = std::strerror(errno ? errno : EIO);
    return result;
  }
  std::error_code sizeError;
  const auto size = std::filesystem::file_size(path, sizeError);
  TextBuffer& bytes = result.text;
  int error = 0;
  if (maxLines <= 0) {
    if (!sizeError && size > 0) {
      ReadWholeFile(file.Get(), static_cast<std::size_t>(size), result);
      if (!result.lineStarts.empty()) return result;
    } else {
      // Size not known (as for /proc files): read until the end.
      char more[64 * 1024];
      for (std::size_t n; (n = ReadAt(file.Get(), more, sizeof more, bytes.size(), error)) > 0;)
        bytes.append(more, n);
    }
  } else {
    // Header reads double their chunk so that a file of very long lines is still read in O(n).
    std::size_t chunk = 64 * 1024;
    for (;;) {
      const std::size_t used = bytes.size();
      bytes.ResizeForOverwrite(used + chunk);
      const std::size_t got = ReadAt(file.Get(), bytes.data() + used, chunk, used, error);
      bytes.Truncate(used + got);
      // Decoding first counts lines of UTF-16 text correctly.
      if (got < chunk || error || HoldsLines(DecodeTextBytes(TextBuffer(bytes.view())), maxLines)) break;
      chunk *= 2;
    }
  }
  if (error) {
    result.ok = false;
    result.error = std::strerror(error);
  }
  bytes = DecodeTextBytes(std::move(bytes));
  return result;
}

}  // namespace tessaro
