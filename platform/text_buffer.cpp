#include "platform/text_buffer.h"

#include <cstring>
#include <utility>

#include "platform/large_allocator.h"

namespace tessaro {

TextBuffer::TextBuffer(TextBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

TextBuffer& TextBuffer::operator=(TextBuffer&& other) noexcept {
  if (this != &other) {
    if (data_) FreeBigBuffer(data_, capacity_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

TextBuffer::~TextBuffer() {
  if (data_) FreeBigBuffer(data_, capacity_);
}

void TextBuffer::Reallocate(std::size_t capacity) {
  char* block = capacity ? static_cast<char*>(AllocateBigBuffer(capacity)) : nullptr;
  if (size_) std::memcpy(block, data_, size_);
  if (data_) FreeBigBuffer(data_, capacity_);
  data_ = block;
  capacity_ = capacity;
}

void TextBuffer::Grow(std::size_t needed) {
  std::size_t capacity = capacity_ < 64 ? 64 : capacity_;
  while (capacity < needed) capacity += capacity / 2;
  Reallocate(capacity);
}

void TextBuffer::reserve(std::size_t bytes) {
  if (bytes > capacity_) Reallocate(bytes);
}

void TextBuffer::ResizeForOverwrite(std::size_t bytes) {
  if (bytes > capacity_) Grow(bytes);
  size_ = bytes;
}

void TextBuffer::ErasePrefix(std::size_t bytes) {
  if (bytes >= size_) {
    size_ = 0;
    return;
  }
  std::memmove(data_, data_ + bytes, size_ - bytes);
  size_ -= bytes;
}

void TextBuffer::shrink_to_fit() {
  if (size_ == 0) {
    if (data_) FreeBigBuffer(data_, capacity_);
    data_ = nullptr;
    capacity_ = 0;
  } else if (size_ < capacity_) {
    Reallocate(size_);
  }
}

void TextBuffer::append(std::string_view text) {
  if (text.empty()) return;
  if (size_ + text.size() > capacity_) {
    // text may lie inside this buffer: keep its offset across the move.
    const bool inside = text.data() >= data_ && text.data() < data_ + size_;
    const std::size_t offset = inside ? static_cast<std::size_t>(text.data() - data_) : 0;
    Grow(size_ + text.size());
    if (inside) text = std::string_view(data_ + offset, text.size());
  }
  std::memcpy(data_ + size_, text.data(), text.size());
  size_ += text.size();
}

}  // namespace tessaro
