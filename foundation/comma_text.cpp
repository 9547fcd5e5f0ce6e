#include "foundation/comma_text.h"

#include <cstring>

namespace tessaro {

namespace {

// Codes 1 to 32 separate comma-text fields; NUL does not.
inline bool IsBlank(char c) { return static_cast<unsigned char>(c - 1) < 32; }

inline std::size_t SkipBlanks(std::string_view text, std::size_t i) {
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i;
}

// A line end at the end of an unclosed quoted field belongs to the line, not to the field.
inline std::size_t WithoutLineEnd(std::string_view bytes, std::size_t start) {
  std::size_t end = bytes.size();
  if (end > start && bytes[end - 1] == '\n') --end;
  if (end > start && bytes[end - 1] == '\r') --end;
  return end;
}

}  // namespace

// Writes fields straight into a FieldList's buffer so that quoted text needs no scratch copy.
class FieldWriter {
 public:
  explicit FieldWriter(FieldList& list) : list_(list) {}
  void Append(const char* data, std::size_t size) { list_.bytes_.append(data, size); }
  void Push(char c) { list_.bytes_.push_back(c); }
  void Finish() { list_.ends_.push_back(static_cast<std::uint32_t>(list_.bytes_.size())); }
  std::size_t Used() const { return list_.bytes_.size(); }
  void CutTo(std::size_t size) { list_.bytes_.resize(size); }

  // Reads a quoted field whose opening quote is at text[i]; returns the index after the closing
  // quote, or text.size() when the quote is never closed.
  std::size_t Quoted(std::string_view text, std::size_t i) {
    const std::size_t start = Used();
    ++i;
    while (i < text.size()) {
      const void* hit = std::memchr(text.data() + i, '"', text.size() - i);
      const std::size_t quote = hit ? static_cast<const char*>(hit) - text.data() : text.size();
      Append(text.data() + i, quote - i);
      if (quote == text.size()) break;
      if (quote + 1 < text.size() && text[quote + 1] == '"') {
        Push('"');
        i = quote + 2;
        continue;
      }
      Finish();
      return quote + 1;
    }
    CutTo(WithoutLineEnd(list_.bytes_, start));
    Finish();
    return text.size();
  }

 private:
  FieldList& list_;
};

SplitRule SplitRule::Custom(std::string_view separator) {
  if (separator.empty()) return CommaText();
  return {separator.front(), true};
}

std::string_view FieldList::Field(int k) const {
  if (k < 0 || k >= Size()) return {};
  const std::uint32_t begin = k == 0 ? 0 : ends_[k - 1];
  return std::string_view(bytes_).substr(begin, ends_[k] - begin);
}

void FieldList::Add(std::string_view text) {
  bytes_.append(text);
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

std::vector<std::string> FieldList::ToStrings() const {
  std::vector<std::string> out;
  out.reserve(ends_.size());
  for (int k = 0; k < Size(); ++k) out.emplace_back(Field(k));
  return out;
}

CellRow FieldList::ToCellRow() const {
  // Reused so that turning millions of lines into rows costs one allocation per row.
  thread_local std::vector<std::string_view> views;
  views.clear();
  for (int k = 0; k < Size(); ++k) views.push_back(Field(k));
  return CellRow(views);
}

void SplitFields(std::string_view text, SplitRule rule, FieldList& fields) {
  fields.Clear();
  FieldWriter writer(fields);
  const std::size_t n = text.size();
  const char separator = rule.separator;
  const bool strict = rule.strict;
  std::size_t i = strict ? 0 : SkipBlanks(text, 0);
  while (i < n) {
    if (text[i] == '"') {
      i = writer.Quoted(text, i);
    } else {
      const std::size_t start = i;
      if (strict) {
        const void* hit = std::memchr(text.data() + i, separator, n - i);
        i = hit ? static_cast<const char*>(hit) - text.data() : n;
      } else {
        while (i < n && text[i] != separator && !IsBlank(text[i])) ++i;
      }
      writer.Append(text.data() + start, i - start);
      writer.Finish();
    }
    if (!strict) i = SkipBlanks(text, i);
    if (i < n && text[i] == separator) {
      if (i == n - 1) writer.Finish();
      ++i;
      if (!strict) i = SkipBlanks(text, i);
    }
  }
}

std::vector<std::string> SplitFields(std::string_view text, SplitRule rule) {
  FieldList fields;
  SplitFields(text, rule, fields);
  return fields.ToStrings();
}

void AppendQuotedField(std::string& out, std::string_view text) {
  bool quote = false;
  for (char c : text) {
    if (c == ',' || c == '"' || static_cast<unsigned char>(c) <= 32) {
      quote = true;
      break;
    }
  }
  if (!quote) {
    out.append(text);
    return;
  }
  out.push_back('"');
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

std::string CommaText(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (k > 0) out.push_back(',');
    AppendQuotedField(out, fields[k]);
  }
  return out;
}

}  // namespace tessaro
