#pragma once
// An allocator for buffers of hundreds of megabytes that are filled at once (grid cells read from
// a file): the blocks of LargeAllocator, but elements are left uninitialised instead of zeroed,
// so filling 400 MB takes a few hundred page faults instead of 100,000.

#include <limits>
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

// Memory for a buffer that all cores fill at once (grid cells read block by block): ordinary
// pages. Cores fault them in side by side at a steady pace, while huge pages, cleared 2 MB at a
// time on first touch, made the same 400 MB grid load take from 130 to 1,200 ms on a busy
// machine. Small sizes come from the heap. Throws bad_alloc; free with
// FreeParallelFilledBuffer and the same size.
void* AllocateParallelFilledBuffer(std::size_t bytes);
void FreeParallelFilledBuffer(void* block, std::size_t bytes) noexcept;

// BigBufferAllocator on AllocateParallelFilledBuffer.
template <typename T>
class ParallelFillAllocator : public BigBufferAllocator<T> {
 public:
  ParallelFillAllocator() noexcept = default;
  template <typename U>
  ParallelFillAllocator(const ParallelFillAllocator<U>&) noexcept {}
  template <typename U>
  struct rebind {
    using other = ParallelFillAllocator<U>;
  };

  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateParallelFilledBuffer(n * sizeof(T)));
  }
  void deallocate(T* block, std::size_t n) noexcept { FreeParallelFilledBuffer(block, n * sizeof(T)); }
};

}  // namespace tessaro
