#pragma once
// An allocator for buffers of hundreds of megabytes that are filled at once (grid cells read from
// a file): the blocks of LargeAllocator, but elements are left uninitialised instead of zeroed,
// so filling 400 MB takes a few hundred page faults instead of 100,000.

#include <new>
#include <type_traits>
#include <utility>

#include "platform/large_allocator.h"

namespace tessaro {

template <typename T>
class BigBufferAllocator : public LargeAllocator<T> {
  static_assert(std::is_trivially_destructible_v<T>, "only plain values are left uninitialised");

 public:
  BigBufferAllocator() noexcept = default;
  template <typename U>
  BigBufferAllocator(const BigBufferAllocator<U>&) noexcept {}

  // Value-initialisation (resize(n)) leaves the element as it is; explicit values are stored.
  template <typename U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }
};

}  // namespace tessaro
