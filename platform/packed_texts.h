#pragma once
// Many short texts, one per chart point, in one byte buffer with the end offset of each text: a
// million texts are two big blocks instead of a million string objects (32 bytes each, written
// one after the other when the list is made).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/big_buffer.h"

namespace tessaro {

class PackedTexts {
 public:
  PackedTexts() = default;
  PackedTexts(std::initializer_list<std::string_view> texts) {
    for (const std::string_view text : texts) push_back(text);
  }

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  // Text i; i must be below size().
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return {bytes_.data() + begin, ends_[i] - begin};
  }
  void push_back(std::string_view text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    ends_.push_back(bytes_.size());
  }
  void reserve(std::size_t texts, std::size_t bytes) {
    ends_.reserve(texts);
    bytes_.reserve(bytes);
  }
  void clear() {
    bytes_.clear();
    ends_.clear();
  }
  // Keeps the first count texts, or adds empty ones up to count.
  void resize(std::size_t count) {
    if (count < ends_.size()) {
      ends_.resize(count);
      bytes_.resize(ends_.empty() ? 0 : ends_.back());
      return;
    }
    ends_.resize(count, bytes_.size());
  }

  // Raw access for a list filled in parts on several threads: SizeFor leaves both arrays
  // uninitialised, and whoever fills them writes every byte and every end.
  void SizeFor(std::size_t texts, std::size_t bytes) {
    clear();
    ends_.resize(texts);
    bytes_.resize(bytes);
  }
  char* ByteData() { return bytes_.data(); }
  std::size_t* EndData() { return ends_.data(); }
  std::size_t ByteCount() const { return bytes_.size(); }

 private:
  BigVector<char> bytes_;
  BigVector<std::size_t> ends_;
};

}  // namespace tessaro
