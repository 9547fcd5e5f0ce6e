#include "foundation/comma_text.h"

#include <cstring>

namespace tessaro {

// Writes fields straight into a FieldList's buffer.
class FieldWriter {
 public:
  explicit FieldWriter(FieldList& list) : list_(list) {}
  void Append(const char* data, std::size_t size) { list_.bytes_.append(data, size); }
  void AppendUnescaped(std::string_view raw) { tessaro::AppendUnescaped(list_.bytes_, raw); }
  void Finish() { list_.ends_.push_back(static_cast<std::uint32_t>(list_.bytes_.size())); }

 private:
  FieldList& list_;
};

void AppendUnescaped(std::string& out, std::string_view raw) {
  for (std::size_t i = 0; i < raw.size(); ++i) {
    out.push_back(raw[i]);
    if (raw[i] == '"') ++i;  // the second quote of the pair
  }
}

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
  ForEachField(text, rule, [&](std::size_t begin, std::size_t end, bool escaped) {
    if (escaped) {
      writer.AppendUnescaped(text.substr(begin, end - begin));
    } else {
      writer.Append(text.data() + begin, end - begin);
    }
    writer.Finish();
  });
}

CellRow SplitRow(std::string_view line, SplitRule rule, RowArena& arena, bool inArenaText,
                 RowSplitScratch& scratch) {
  scratch.spans.clear();
  bool escaped = false;
  ForEachField(line, rule, [&](std::size_t begin, std::size_t end, bool quotes) {
    scratch.spans.push_back({begin, end});
    escaped = escaped || quotes;
  });
  if (inArenaText && !escaped) return arena.Refer(line.data(), scratch.spans);
  scratch.views.clear();
  if (escaped) {
    SplitFields(line, rule, scratch.fields);
    for (int k = 0; k < scratch.fields.Size(); ++k) scratch.views.push_back(scratch.fields.Field(k));
  } else {
    for (const CellSpan& cell : scratch.spans)
      scratch.views.push_back(line.substr(cell.begin, cell.end - cell.begin));
  }
  return arena.Copy(scratch.views);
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
