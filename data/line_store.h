#pragma once
// The raw text lines of a loaded table. A whole file is kept as one byte buffer with the
// position of each line in it, so a hundred-megabyte file costs its size plus 16 bytes a line
// rather than one heap string per line. Edited lines live in a second buffer that is folded
// back into the first when too much of both is dead text.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

class LineStore {
 public:
  int Size() const { return static_cast<int>(spans_.size()); }
  bool Empty() const { return spans_.empty(); }
  // Line index without its line end; "" outside 0..Size()-1. Valid until the store changes.
  std::string_view Line(int index) const;
  std::string_view operator[](int index) const { return Line(index); }

  // Replaces every line by the lines of text: a line ends at CR, LF or CR LF; a final line end
  // adds no empty line. The text's buffer is kept, not copied.
  void Assign(std::string text);
  void Clear();
  void Append(std::string_view line);
  // Inserts before index; index == Size() appends; other indexes do nothing.
  void Insert(int index, std::string_view line);
  // Replaces line index; nothing outside the store.
  void Set(int index, std::string_view line);
  // Removes line index; nothing outside the store.
  void Erase(int index);
  // Removes, in one pass, every line whose index drop(index) answers true.
  void EraseIf(const std::function<bool(int)>& drop);
  // Every line followed by lineEnd.
  std::string Joined(std::string_view lineEnd) const;
  // Bytes held, dead text included (for memory accounting).
  std::size_t Capacity() const {
    return text_.capacity() + edits_.capacity() + spans_.capacity() * sizeof(Span);
  }

 private:
  struct Span {
    std::uint64_t offset;  // top bit set: the bytes are in edits_
    std::uint64_t length;
  };
  static constexpr std::uint64_t kEdited = std::uint64_t{1} << 63;

  Span Store(std::string_view line);
  void CompactIfWasteful();

  std::string text_;
  std::string edits_;
  std::vector<Span> spans_;
  std::uint64_t liveBytes_ = 0;
};

}  // namespace tessaro
