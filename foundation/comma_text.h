#pragma once
// The one field tokenizer of the program. A line is split by a SplitRule into a FieldList,
// which keeps all field bytes in one buffer so that splitting millions of lines into the same
// list allocates nothing once the buffer has grown to the widest line.
//
// Rules shared by every mode: the double quote groups a field that starts with it, two double
// quotes inside stand for one, and whatever follows a closing quote without a separator starts
// a new field. A quoted field that is never closed takes the rest of the text, less a line end
// (LF, CR LF or CR) at its very end, which is never part of a field.
//
// Comma text (the default rule): commas and runs of characters with codes 1 to 32 ("blanks")
// separate fields; leading blanks and blanks around a comma vanish; two commas in a row give an
// empty field; a comma that is the text's last character adds an empty field (a comma before a
// final line feed does not). Strict modes split at one separator only and keep blanks in fields.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cell_row.h"

namespace tessaro {

struct SplitRule {
  char separator = ',';
  bool strict = false;

  // Comma and blanks separate, blanks are skipped.
  static constexpr SplitRule CommaText() { return {',', false}; }
  static constexpr SplitRule Tab() { return {'\t', true}; }
  static constexpr SplitRule StrictComma() { return {',', true}; }
  // The first character of separator, strict; an empty separator falls back to comma text.
  static SplitRule Custom(std::string_view separator);
};

// Fields of one line: the bytes of all fields in one buffer and the end offset of each.
class FieldList {
 public:
  int Size() const { return static_cast<int>(ends_.size()); }
  bool Empty() const { return ends_.empty(); }
  // Field k; empty for k outside 0..Size()-1. Valid until the list changes.
  std::string_view Field(int k) const;
  std::string_view operator[](int k) const { return Field(k); }
  // Removes every field but keeps the capacity.
  void Clear() {
    bytes_.clear();
    ends_.clear();
  }
  // Appends a field.
  void Add(std::string_view text);
  // The fields as owned strings (for callers that keep them beyond the list's life).
  std::vector<std::string> ToStrings() const;
  // The fields as one compact table row.
  CellRow ToCellRow() const;
  // Swaps contents with other in O(1), keeping both buffers' capacity.
  void Swap(FieldList& other) noexcept {
    bytes_.swap(other.bytes_);
    ends_.swap(other.ends_);
  }

 private:
  friend class FieldWriter;
  std::string bytes_;
  std::vector<std::uint32_t> ends_;
};

// Calls field(begin, end, escaped) for each field of text in order. The field is text[begin,
// end); escaped marks a quoted field holding doubled double quotes, each pair of which stands for
// one (AppendUnescaped gives its bytes). Every split of the program goes through here.
template <class OnField>
void ForEachField(std::string_view text, SplitRule rule, OnField&& field) {
  const char* s = text.data();
  const std::size_t n = text.size();
  const char separator = rule.separator;
  const bool strict = rule.strict;
  // Codes 1 to 32 separate comma-text fields; NUL does not.
  const auto blank = [](char c) { return static_cast<unsigned char>(c - 1) < 32; };
  const auto skipBlanks = [&](std::size_t i) {
    while (i < n && blank(s[i])) ++i;
    return i;
  };
  std::size_t i = strict ? 0 : skipBlanks(0);
  while (i < n) {
    if (s[i] == '"') {
      const std::size_t begin = i + 1;
      bool escaped = false;
      for (std::size_t from = begin;;) {
        const void* hit = from < n ? std::memchr(s + from, '"', n - from) : nullptr;
        if (!hit) {
          // Never closed: the rest of the text, less a line end at its very end.
          std::size_t end = n;
          if (end > begin && s[end - 1] == '\n') --end;
          if (end > begin && s[end - 1] == '\r') --end;
          field(begin, end, escaped);
          i = n;
          break;
        }
        const auto quote = static_cast<std::size_t>(static_cast<const char*>(hit) - s);
        if (quote + 1 < n && s[quote + 1] == '"') {
          escaped = true;
          from = quote + 2;
          continue;
        }
        field(begin, quote, escaped);
        i = quote + 1;
        break;
      }
    } else {
      const std::size_t start = i;
      if (strict) {
        const void* hit = std::memchr(s + i, separator, n - i);
        i = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - s) : n;
      } else {
        while (i < n && s[i] != separator && !blank(s[i])) ++i;
      }
      field(start, i, false);
    }
    if (!strict) i = skipBlanks(i);
    if (i < n && s[i] == separator) {
      if (i == n - 1) field(n, n, false);
      ++i;
      if (!strict) i = skipBlanks(i);
    }
  }
}

// The number of fields text splits into by rule, without making them.
inline int CountFields(std::string_view text, SplitRule rule) {
  int count = 0;
  ForEachField(text, rule, [&count](std::size_t, std::size_t, bool) { ++count; });
  return count;
}

// Appends the bytes of an escaped field: each pair of double quotes becomes one.
void AppendUnescaped(std::string& out, std::string_view raw);

// Splits text by rule into fields (cleared first).
void SplitFields(std::string_view text, SplitRule rule, FieldList& fields);

// What SplitRow reuses from line to line.
struct RowSplitScratch {
  std::vector<CellSpan> spans;
  std::vector<std::string_view> views;
  FieldList fields;
};

// The fields of line as a row of arena. When inArenaText is set, the line lies in the text the
// arena keeps alive and the row points into it; otherwise, and for a line with a field holding
// doubled quotes, the row holds copies of its cells.
CellRow SplitRow(std::string_view line, SplitRule rule, RowArena& arena, bool inArenaText,
                 RowSplitScratch& scratch);
// Convenience for cold paths: the fields as strings.
std::vector<std::string> SplitFields(std::string_view text, SplitRule rule = SplitRule::CommaText());

// Appends text to out as one comma-text field: enclosed in double quotes with inner quotes
// doubled when it holds a comma, a double quote or a character with a code up to 32; unchanged
// otherwise.
void AppendQuotedField(std::string& out, std::string_view text);
// The fields joined by commas, each as AppendQuotedField writes it.
std::string CommaText(const std::vector<std::string>& fields);

}  // namespace tessaro
