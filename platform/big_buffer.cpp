#include "platform/big_buffer.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tessaro {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this the ordinary heap is as good; from here on a block is whole huge pages.
constexpr std::size_t kBigBlock = std::size_t{1} << 20;

}  // namespace

void* AllocateBigBuffer(std::size_t bytes) {
  if (bytes < kBigBlock) {
    void* block = std::malloc(bytes == 0 ? 1 : bytes);
    if (!block) throw std::bad_alloc();
    return block;
  }
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* block = std::aligned_alloc(kHugePage, rounded);
  if (!block) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
  madvise(block, rounded, MADV_HUGEPAGE);  // advice only; a refusal costs speed, not correctness
#endif
  return block;
}

void FreeBigBuffer(void* block, std::size_t) noexcept { std::free(block); }

void* AllocateZeroedBuffer(std::size_t bytes) {
#if defined(__linux__)
  if (bytes >= kBigBlock) {
    // Mapped afresh, over-sized by a huge page and cut to an aligned block.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* mapped =
        mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const auto aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) munmap(mapped, aligned - start);
    const std::uintptr_t tail = start + rounded + kHugePage - (aligned + rounded);
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + rounded), tail);
#if defined(MADV_HUGEPAGE)
    madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
  }
#endif
  void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
  if (!block) throw std::bad_alloc();
  return block;
}

void FreeZeroedBuffer(void* block, std::size_t bytes) noexcept {
  if (!block) return;
#if defined(__linux__)
  if (bytes >= kBigBlock) {
    munmap(block, (bytes + kHugePage - 1) / kHugePage * kHugePage);
    return;
  }
#endif
  std::free(block);
}

void PrefaultForWriting(void* from, std::size_t bytes) noexcept {
#if defined(__linux__)
  // Defined here for older system headers; kernels before 5.14 refuse it, which is harmless.
  constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE
  constexpr std::uintptr_t kPage = 4096;
  const auto begin = reinterpret_cast<std::uintptr_t>(from) / kPage * kPage;
  const auto end = reinterpret_cast<std::uintptr_t>(from) + bytes;
  if (bytes > 0) madvise(reinterpret_cast<void*>(begin), end - begin, kPopulateWrite);
#else
  (void)from;
  (void)bytes;
#endif
}

void ReleasePages(void* from, void* to) noexcept {
#if defined(MADV_DONTNEED)
  constexpr std::uintptr_t kPage = 4096;
  const auto begin = (reinterpret_cast<std::uintptr_t>(from) + kPage - 1) / kPage * kPage;
  const auto end = reinterpret_cast<std::uintptr_t>(to) / kPage * kPage;
  // A few pages are not worth a system call.
  if (end > begin + 16 * kPage) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
  (void)from;
  (void)to;
#endif
}

}  // namespace tessaro
