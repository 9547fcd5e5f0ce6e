#include "platform/big_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(BigBuffer, HoldsValuesOfSmallAndLargeBlocks) {
  for (std::size_t count : {std::size_t{3}, std::size_t{3} << 20}) {
    std::vector<float, BigBufferAllocator<float>> cells(count);
    cells.assign(count, 2.5f);
    cells.back() = -1;
    EXPECT_EQ(cells.front(), 2.5f) << count;
    EXPECT_EQ(cells.back(), -1.0f) << count;
    cells.push_back(7);
    EXPECT_EQ(cells.size(), count + 1);
    EXPECT_EQ(cells[count - 1], -1.0f);
  }
  std::vector<float, BigBufferAllocator<float>> large(std::size_t{8} << 20);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large.data()) % (std::size_t{2} << 20), 0u);
}

TEST(BigBuffer, ParallelFilledBuffersHoldValuesOfSmallAndLargeBlocks) {
  for (std::size_t count : {std::size_t{3}, std::size_t{3} << 20}) {
    std::vector<float, ParallelFillAllocator<float>> cells(count);
    PrefaultForWriting(cells.data() + 1, (count - 1) * sizeof(float));
    cells.assign(count, 2.5f);
    cells.back() = -1;
    cells.push_back(7);
    EXPECT_EQ(cells.front(), 2.5f) << count;
    EXPECT_EQ(cells[count - 1], -1.0f) << count;
    EXPECT_EQ(cells.back(), 7.0f) << count;
    std::vector<float, ParallelFillAllocator<float>> copy = cells;
    EXPECT_EQ(copy, cells);
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
