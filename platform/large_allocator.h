#pragma once
// An allocator for big arrays of numbers (column values, grid cells). Blocks of 4 MB and more
// are aligned to 2 MB and offered to the kernel as huge pages: filling 10^7 values then takes a
// few dozen page faults instead of tens of thousands, which dominate the fill time on virtual
// machines. Smaller blocks come from malloc. Use it as std::vector<T, LargeAllocator<T>>.

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tessaro {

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
    const std::size_t bytes = n * sizeof(T);
    void* block = nullptr;
    if (bytes >= kLargeBlock) {
      const std::size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
      block = std::aligned_alloc(kHugePage, rounded);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
      // Only advice: without huge pages the block works the same, only slower to fill.
      if (block != nullptr) madvise(block, rounded, MADV_HUGEPAGE);
#endif
    } else {
      block = std::malloc(bytes == 0 ? 1 : bytes);
    }
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }

  void deallocate(T* block, std::size_t) noexcept { std::free(block); }

  template <class U>
  bool operator==(const LargeAllocator<U>&) const noexcept {
    return true;
  }

 private:
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;
  static constexpr std::size_t kLargeBlock = std::size_t{4} << 20;
};

}  // namespace tessaro
