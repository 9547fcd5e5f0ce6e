#pragma once
// Reading a text file into memory the way the loaded table needs it: a UTF-8 byte-order mark is
// dropped, UTF-16 text with a byte-order mark becomes UTF-8, and NUL bytes that end the file
// (padding) are dropped; a NUL byte anywhere else is kept as a character of its line.
// Line ends are left in place for LineStore::Adopt.

#include <string>
#include <vector>

#include "data/table/line_store.h"

namespace tessaro {

struct TextReadResult {
  TextBuffer text;
  // Line starts of the parts of text, counted while reading a whole file; empty when the text
  // was changed after reading (a byte-order mark, NUL padding) or read in header-only mode.
  std::vector<LineStarts> lineStarts;
  bool ok = true;
  std::string error;  // the system's message when ok is false
};

// The whole file, or with maxLines > 0 enough of its start to hold that many lines (more may
// follow in text). What was read before a failure is kept in text. A whole file is read into
// memory that is not cleared first, in parts on all cores.
TextReadResult ReadTextFile(const std::string& path, int maxLines = 0);

// bytes with a byte-order mark resolved and the NUL padding at their end dropped.
TextBuffer DecodeTextBytes(TextBuffer bytes);

}  // namespace tessaro
