#include "data/table/line_store.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/parallel_blocks.h"

namespace tessaro {

namespace {

bool IsLineStart(const char* s, std::size_t size, std::size_t q) {
  if (q == 0) return size > 0;
  const char before = s[q - 1];
  return before == '\n' || (before == '\r' && (q >= size || s[q] != '\n'));
}

// The first CR or LF at or after from; size when there is none.
std::size_t NextLineEnd(const char* s, std::size_t from, std::size_t size) {
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; i + 16 <= size; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
    if (hits) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(hits)));
  }
#endif
  for (; i < size; ++i)
    if (s[i] == '\n' || s[i] == '\r') return i;
  return size;
}

}  // namespace

std::size_t CountLineStarts(std::string_view text, std::size_t begin, std::size_t end) {
  const char* s = text.data();
  const std::size_t size = text.size();
  end = std::min(end, size);
  std::size_t count = 0;
  std::size_t q = begin;
  if (q == 0 && q < end) {
    ++count;
    q = 1;
  }
#if defined(__SSE2__)
  // A line starts after an LF, and after a CR that no LF follows.
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; q + 16 <= end; q += 16) {
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + q - 1));
    const __m128i at = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + q));
    const __m128i starts = _mm_or_si128(_mm_cmpeq_epi8(before, lf),
                                        _mm_andnot_si128(_mm_cmpeq_epi8(at, lf), _mm_cmpeq_epi8(before, cr)));
    count += static_cast<std::size_t>(__builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(starts))));
  }
#endif
  for (; q < end; ++q) count += IsLineStart(s, size, q) ? 1 : 0;
  return count;
}

std::vector<LineStarts> TextParts(std::size_t size) {
  constexpr std::size_t kSmallestPart = std::size_t{4} << 20;
  const auto threads = static_cast<std::size_t>(std::max(WorkerThreads(), 1));
  const std::size_t part = std::max(kSmallestPart, (size + threads - 1) / threads);
  std::vector<LineStarts> parts;
  for (std::size_t begin = 0; begin < size; begin += part)
    parts.push_back({begin, std::min(size, begin + part), 0});
  return parts;
}

std::string_view LineStore::Line(int index) const {
  if (index < 0 || index >= Size()) return {};
  const Span& span = spans_[static_cast<std::size_t>(index)];
  const char* bytes = (span.offset & kEdited) ? edits_.data() : text_->data();
  return std::string_view(bytes + (span.offset & ~kEdited), span.length);
}

void LineStore::Adopt(TextBuffer text, std::span<const LineStarts> starts) {
  spans_.clear();
  edits_.clear();
  edits_.shrink_to_fit();
  liveBytes_ = 0;
  const std::string_view all = text.view();
  text_ = std::make_shared<const TextBuffer>(std::move(text));
  const char* s = all.data();
  const std::size_t size = all.size();

  // Counted parts are trusted only when they cover the text exactly, one after the other.
  bool counted = !starts.empty() && starts.front().begin == 0 && starts.back().end == size;
  for (std::size_t p = 1; counted && p < starts.size(); ++p) counted = starts[p].begin == starts[p - 1].end;
  std::vector<LineStarts> parts;
  if (counted) {
    parts.assign(starts.begin(), starts.end());
  } else {
    parts = TextParts(size);
    ParallelBlocks(static_cast<std::int64_t>(parts.size()), 1,
                   [&](std::int64_t p, std::int64_t, std::int64_t) {
                     LineStarts& part = parts[static_cast<std::size_t>(p)];
                     part.count = CountLineStarts(all, part.begin, part.end);
                   });
  }
  std::vector<std::size_t> first(parts.size() + 1, 0);
  for (std::size_t p = 0; p < parts.size(); ++p) first[p + 1] = first[p] + parts[p].count;
  spans_.resize(first.back());  // not cleared: every span is written below
  std::vector<std::uint64_t> live(parts.size(), 0);

  // Each part finds the line ends of the lines that start in it, in one pass.
  ParallelBlocks(static_cast<std::int64_t>(parts.size()), 1,
                 [&](std::int64_t block, std::int64_t, std::int64_t) {
                   const auto p = static_cast<std::size_t>(block);
                   const LineStarts& part = parts[p];
                   std::size_t q = part.begin;
                   while (q < part.end && !IsLineStart(s, size, q)) ++q;
                   std::size_t index = first[p];
                   const std::size_t last = first[p + 1];
                   std::uint64_t bytes = 0;
                   while (q < part.end && index < last) {
                     const std::size_t end = NextLineEnd(s, q, size);
                     spans_[index++] = {q, end - q};
                     bytes += end - q;
                     if (end >= size) break;
                     q = end + 1 + ((s[end] == '\r' && end + 1 < size && s[end + 1] == '\n') ? 1 : 0);
                   }
                   // Counts and ends come from one rule; an empty line keeps the store sound if they ever
                   // differ.
                   while (index < last) spans_[index++] = {size, 0};
                   live[p] = bytes;
                 });
  for (const std::uint64_t bytes : live) liveBytes_ += bytes;
}

void LineStore::AdoptLines(std::shared_ptr<const TextBuffer> text, LineSpans lines) {
  edits_.clear();
  edits_.shrink_to_fit();
  text_ = std::move(text);
  spans_ = std::move(lines);
  liveBytes_ = 0;
  for (const Span& span : spans_) liveBytes_ += span.length;
}

void LineStore::Clear() {
  text_.reset();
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

void LineStore::Erase(int index) { EraseRange(index, 1); }

void LineStore::EraseRange(int first, int count) {
  const auto begin = static_cast<std::size_t>(std::clamp(first, 0, Size()));
  const auto end = static_cast<std::size_t>(
      std::clamp<std::int64_t>(std::int64_t{first} + std::max(count, 0), begin, Size()));
  if (begin == end) return;
  for (std::size_t i = begin; i < end; ++i) liveBytes_ -= spans_[i].length;
  spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(begin),
               spans_.begin() + static_cast<std::ptrdiff_t>(end));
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
  // Rows that point into the old buffer keep it alive until they go.
  const std::uint64_t held = (text_ ? text_->size() : 0) + edits_.size();
  if (held <= 2 * liveBytes_ + (std::uint64_t{1} << 20)) return;
  TextBuffer packed;
  packed.reserve(liveBytes_);
  LineSpans spans;
  spans.reserve(spans_.size());
  for (int i = 0; i < Size(); ++i) {
    const std::string_view line = Line(i);
    spans.push_back({packed.size(), line.size()});
    packed.append(line);
  }
  text_ = std::make_shared<const TextBuffer>(std::move(packed));
  spans_ = std::move(spans);
  edits_.clear();
  edits_.shrink_to_fit();
}

}  // namespace tessaro
