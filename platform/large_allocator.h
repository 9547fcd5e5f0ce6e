#pragma once
// An allocator for big arrays of numbers (column values, line indexes). Blocks come from
// AllocateBigBuffer: from 1 MB on they are aligned to 2 MB and offered to the kernel as huge
// pages, so filling 10^7 values takes a few dozen page faults instead of tens of thousands.
// Values are initialised as usual; BigBufferAllocator (big_buffer.h) leaves them uninitialised.
// Use it as std::vector<T, LargeAllocator<T>>.

#include <cstddef>
#include <limits>
#include <new>

namespace tessaro {

// Allocates bytes for a big buffer; small sizes come from the ordinary heap. Throws bad_alloc.
void* AllocateBigBuffer(std::size_t bytes);
void FreeBigBuffer(void* block, std::size_t bytes) noexcept;
// Memory of bytes zero bytes, for arrays whose items are valid as all-zero bytes. From 1 MB on it
// comes fresh from the system in huge pages, so no byte is written here: the pages are first
// touched by whoever fills them. Free it with FreeZeroedBuffer and the same size.
void* AllocateZeroedBuffer(std::size_t bytes);
void FreeZeroedBuffer(void* block, std::size_t bytes) noexcept;
// Asks the system for the pages of [from, from + bytes) ready for writing, in one call instead
// of one fault per page when the bytes are first written (a read into new pages takes a fault
// every 4 KB). Advice only: nothing happens where the system cannot do it. The contents are left
// as they are.
void PrefaultForWriting(void* from, std::size_t bytes) noexcept;
// Gives the whole pages between from and to back to the system; they read as zeros if used
// again. For the unused end of a big buffer that was filled from its start.
void ReleasePages(void* from, void* to) noexcept;

template <class T>
class LargeAllocator {
 public:
  using value_type = T;

  LargeAllocator() noexcept = default;
  template <class U>
  LargeAllocator(const LargeAllocator<U>&) noexcept {}

  // Memory for n values; throws std::bad_alloc when it cannot be had.
  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateBigBuffer(n * sizeof(T)));
  }

  void deallocate(T* block, std::size_t n) noexcept { FreeBigBuffer(block, n * sizeof(T)); }

  template <class U>
  bool operator==(const LargeAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace tessaro
