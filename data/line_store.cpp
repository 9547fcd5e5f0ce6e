#include "data/line_store.h"

#include <algorithm>
#include <cstring>

namespace tessaro {

std::string_view LineStore::Line(int index) const {
  if (index < 0 || index >= Size()) return {};
  const Span& span = spans_[static_cast<std::size_t>(index)];
  const std::string& bytes = (span.offset & kEdited) ? edits_ : text_;
  return std::string_view(bytes.data() + (span.offset & ~kEdited), span.length);
}

void LineStore::Assign(std::string text) {
  spans_.clear();
  edits_.clear();
  edits_.shrink_to_fit();
  text_ = std::move(text);
  liveBytes_ = 0;
  const char* data = text_.data();
  const std::size_t size = text_.size();
  // One counting pass sizes the index once instead of growing it by copies.
  spans_.reserve(static_cast<std::size_t>(std::count(data, data + size, '\n')) + 1);
  std::size_t start = 0;
  std::size_t nextLf = 0;  // the next LF at or after start, or size when none is left
  bool lfKnown = false;
  while (start < size) {
    // Most files end lines with LF; a CR ends a line only where it comes first. The LF found is
    // remembered so that a file of CR-only line ends is not searched to its end once per line.
    if (!lfKnown || nextLf < start) {
      const void* lf = std::memchr(data + start, '\n', size - start);
      nextLf = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
      lfKnown = true;
    }
    std::size_t end = nextLf;
    const void* cr = std::memchr(data + start, '\r', end - start);
    std::size_t next;
    if (cr) {
      end = static_cast<const char*>(cr) - data;
      next = (end + 1 < size && data[end + 1] == '\n') ? end + 2 : end + 1;
    } else {
      next = end + 1;
    }
    spans_.push_back({start, end - start});
    liveBytes_ += end - start;
    start = next;
  }
}

void LineStore::Clear() {
  text_.clear();
  text_.shrink_to_fit();
  edits_.clear();
  edits_.shrink_to_fit();
  spans_.clear();
  spans_.shrink_to_fit();
  liveBytes_ = 0;
}

LineStore::Span LineStore::Store(std::string_view line) {
  // The line may point into edits_ itself, which the append below can move.
  const bool aliased =
      !edits_.empty() && line.data() >= edits_.data() && line.data() < edits_.data() + edits_.size();
  std::string copy;
  if (aliased) {
    copy.assign(line);
    line = copy;
  }
  const Span span{edits_.size() | kEdited, line.size()};
  edits_.append(line);
  liveBytes_ += line.size();
  return span;
}

void LineStore::Append(std::string_view line) {
  spans_.push_back(Store(line));
  CompactIfWasteful();
}

void LineStore::Insert(int index, std::string_view line) {
  if (index < 0 || index > Size()) return;
  const Span span = Store(line);
  spans_.insert(spans_.begin() + index, span);
  CompactIfWasteful();
}

void LineStore::Set(int index, std::string_view line) {
  if (index < 0 || index >= Size()) return;
  const Span span = Store(line);
  Span& old = spans_[static_cast<std::size_t>(index)];
  liveBytes_ -= old.length;
  old = span;
  CompactIfWasteful();
}

void LineStore::Erase(int index) {
  if (index < 0 || index >= Size()) return;
  liveBytes_ -= spans_[static_cast<std::size_t>(index)].length;
  spans_.erase(spans_.begin() + index);
  CompactIfWasteful();
}

void LineStore::EraseIf(const std::function<bool(int)>& drop) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < spans_.size(); ++i) {
    if (drop(static_cast<int>(i))) {
      liveBytes_ -= spans_[i].length;
    } else {
      spans_[kept++] = spans_[i];
    }
  }
  spans_.resize(kept);
  CompactIfWasteful();
}

std::string LineStore::Joined(std::string_view lineEnd) const {
  std::string out;
  out.reserve(liveBytes_ + spans_.size() * lineEnd.size());
  for (int i = 0; i < Size(); ++i) {
    out.append(Line(i));
    out.append(lineEnd);
  }
  return out;
}

void LineStore::CompactIfWasteful() {
  // Repeated edits (a derived column appended to every line) leave dead copies behind; once
  // they outweigh the live text, one pass rebuilds a single buffer, so edits stay amortised O(1).
  const std::uint64_t held = text_.size() + edits_.size();
  if (held <= 2 * liveBytes_ + (std::uint64_t{1} << 20)) return;
  std::string packed;
  packed.reserve(liveBytes_);
  std::vector<Span> spans;
  spans.reserve(spans_.size());
  for (int i = 0; i < Size(); ++i) {
    const std::string_view line = Line(i);
    spans.push_back({packed.size(), line.size()});
    packed.append(line);
  }
  text_ = std::move(packed);
  spans_ = std::move(spans);
  edits_.clear();
  edits_.shrink_to_fit();
}

}  // namespace tessaro
