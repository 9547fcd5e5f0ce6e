#pragma once
// An allocator for buffers of hundreds of megabytes that are filled at once (grid cells read from
// a file): elements are left uninitialised instead of zeroed, and large blocks are aligned to 2 MB
// and marked for huge pages, so filling 400 MB takes a few hundred page faults instead of 100,000.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace tessaro {

// Allocates bytes for a big buffer; small sizes come from the ordinary heap. Throws bad_alloc.
void* AllocateBigBuffer(std::size_t bytes);
void FreeBigBuffer(void* block, std::size_t bytes) noexcept;

template <typename T>
class BigBufferAllocator {
  static_assert(std::is_trivially_destructible_v<T>, "only plain values are left uninitialised");

 public:
  using value_type = T;
  BigBufferAllocator() noexcept = default;
  template <typename U>
  BigBufferAllocator(const BigBufferAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateBigBuffer(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) noexcept { FreeBigBuffer(block, count * sizeof(T)); }

  // Value-initialisation (resize(n)) leaves the element as it is; explicit values are stored.
  template <typename U>
  void construct(U* place) noexcept {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }

  template <typename U>
  bool operator==(const BigBufferAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace tessaro
