#pragma once
// A growable byte buffer for a whole file and for text built line by line. Its block comes from
// AllocateBigBuffer (huge pages from 4 MB on), and ResizeForOverwrite leaves the new bytes as
// they are, so a file is read straight into it without clearing the memory first.

#include <cstddef>
#include <string_view>

namespace tessaro {

class TextBuffer {
 public:
  TextBuffer() = default;
  explicit TextBuffer(std::string_view text) { append(text); }
  TextBuffer(TextBuffer&& other) noexcept;
  TextBuffer& operator=(TextBuffer&& other) noexcept;
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;
  ~TextBuffer();

  char* data() { return data_; }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  char operator[](std::size_t i) const { return data_[i]; }
  std::string_view view() const { return {data_, size_}; }

  void reserve(std::size_t bytes);
  // Size becomes bytes; bytes added are not initialised, and the caller writes them.
  void ResizeForOverwrite(std::size_t bytes);
  // Keeps the first bytes only (nothing when the buffer is shorter).
  void Truncate(std::size_t bytes) {
    if (bytes < size_) size_ = bytes;
  }
  // Drops the first bytes, moving the rest to the front.
  void ErasePrefix(std::size_t bytes);
  void clear() { size_ = 0; }
  void shrink_to_fit();
  void append(std::string_view text);
  void append(const char* bytes, std::size_t count) { append(std::string_view(bytes, count)); }
  void push_back(char c) {
    if (size_ == capacity_) Grow(size_ + 1);
    data_[size_++] = c;
  }

 private:
  void Grow(std::size_t needed);
  void Reallocate(std::size_t capacity);

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace tessaro
