#pragma once
// The raw text lines of a loaded table. A whole file is kept as one byte buffer with the
// position of each line in it, so a hundred-megabyte file costs its size plus 16 bytes a line
// rather than one heap string per line. Edited lines live in a second buffer that is folded
// back into the first when too much of both is dead text.
//
// The file's buffer never changes once adopted and is shared: rows split from it point into it
// and keep it alive, also after the store has moved on to another buffer.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/big_buffer.h"
#include "platform/text_buffer.h"

namespace tessaro {

// Where lines start in one part [begin, end) of a text: a line starts at 0 and after each line
// end (CR, LF or CR LF), but not at the text's end.
struct LineStarts {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t count = 0;
};

// Number of line starts q with begin <= q < end in text.
std::size_t CountLineStarts(std::string_view text, std::size_t begin, std::size_t end);
// Parts of about equal size, about one per worker thread and none below a few megabytes, that a
// text of size bytes is cut into for work on all cores; counts left 0.
std::vector<LineStarts> TextParts(std::size_t size);

class LineStore {
 public:
  // A line as its place in the text, without a line end.
  struct LineSpan {
    std::uint64_t offset;  // top bit set (inside the store): the bytes are in the edits
    std::uint64_t length;
  };
  using LineSpans = std::vector<LineSpan, BigBufferAllocator<LineSpan>>;

  int Size() const { return static_cast<int>(spans_.size()); }
  bool Empty() const { return spans_.empty(); }
  // Line index without its line end; "" outside 0..Size()-1. Valid until the store changes.
  std::string_view Line(int index) const;
  std::string_view operator[](int index) const { return Line(index); }

  // Replaces every line by the lines of text: a line ends at CR, LF or CR LF; a final line end
  // adds no empty line. Adopt keeps the buffer itself, Assign copies the text. starts, when
  // given, are the line starts of parts covering the whole text in order (as ReadTextFile counts
  // them); the line ends are then found in one pass over the text, on all cores.
  void Adopt(TextBuffer text, std::span<const LineStarts> starts = {});
  void Assign(std::string_view text) { Adopt(TextBuffer(text)); }
  // Takes a text that rows may already share, with its lines given as places in it: a line may
  // hold any byte (line ends too), and lines need not follow one another.
  void AdoptLines(std::shared_ptr<const TextBuffer> text, LineSpans lines);
  void Clear();
  void Append(std::string_view line);
  // Inserts before index; index == Size() appends; other indexes do nothing.
  void Insert(int index, std::string_view line);
  // Replaces line index; nothing outside the store.
  void Set(int index, std::string_view line);
  // Removes line index; nothing outside the store.
  void Erase(int index);
  // Removes lines first to first + count - 1 (those inside the store).
  void EraseRange(int first, int count);
  // Removes, in one pass, every line whose index drop(index) answers true.
  void EraseIf(const std::function<bool(int)>& drop);
  // Every line followed by lineEnd.
  std::string Joined(std::string_view lineEnd) const;
  // Bytes held, dead text included (for memory accounting).
  std::size_t Capacity() const {
    return (text_ ? text_->capacity() : 0) + edits_.capacity() + spans_.capacity() * sizeof(Span);
  }
  // The adopted text (null when none): rows may point into it and share it.
  const std::shared_ptr<const TextBuffer>& Text() const { return text_; }
  // True when line index lies in Text(), false for an edited line or an index outside.
  bool InText(int index) const {
    return index >= 0 && index < Size() && !(spans_[static_cast<std::size_t>(index)].offset & kEdited);
  }

 private:
  using Span = LineSpan;
  static constexpr std::uint64_t kEdited = std::uint64_t{1} << 63;

  Span Store(std::string_view line);
  void CompactIfWasteful();

  std::shared_ptr<const TextBuffer> text_;
  std::string edits_;
  LineSpans spans_;
  std::uint64_t liveBytes_ = 0;
};

}  // namespace tessaro
