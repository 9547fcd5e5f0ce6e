#pragma once
// An allocator for buffers of hundreds of megabytes that are filled at once (grid cells read from
// a file): the blocks of LargeAllocator, but elements are left uninitialised instead of zeroed,
// so filling 400 MB takes a few hundred page faults instead of 100,000.

#include <limits>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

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

// A big array whose elements start uninitialised: whoever fills it touches its pages first.
template <typename T>
using BigVector = std::vector<T, BigBufferAllocator<T>>;

// BigBufferAllocator for a buffer that all cores fill at once (grid cells read block by block):
// the memory of AllocateZeroedBuffer, a fresh mapping aligned to 2 MB and offered as huge pages,
// so each core clears its blocks' pages 2 MB at a time as it first writes them. Measured on a
// 400 MB grid read from the page cache on a busy 8-core machine, 8 runs each: 100 to 250 ms,
// where ordinary pages prefaulted block by block took 520 to 1,730 ms (the 4 KB faults and their
// page-table work serialise on the process's memory map).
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
    return static_cast<T*>(AllocateZeroedBuffer(n * sizeof(T)));
  }
  void deallocate(T* block, std::size_t n) noexcept { FreeZeroedBuffer(block, n * sizeof(T)); }
};

}  // namespace tessaro
