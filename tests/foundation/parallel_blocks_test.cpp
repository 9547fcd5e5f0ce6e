#include "foundation/parallel_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

struct ThreadCountGuard {
  ~ThreadCountGuard() { SetWorkerThreads(0); }
};

TEST(ParallelBlocks, CoversEveryIndexOnceWithBlocksIndependentOfThreads) {
  ThreadCountGuard guard;
  struct Case {
    std::int64_t count, blockSize, blocks;
  };
  for (const Case c : {Case{0, 10, 0}, Case{1, 10, 1}, Case{10, 10, 1}, Case{11, 10, 2},
                       Case{1000, 7, 143}, Case{5, 0, 1}}) {
    for (const int threads : {1, 3, 8}) {
      SetWorkerThreads(threads);
      EXPECT_EQ(BlockCount(c.count, c.blockSize), c.blocks);
      std::vector<std::atomic<int>> seen(static_cast<std::size_t>(c.count));
      std::vector<std::int64_t> begins(static_cast<std::size_t>(c.blocks), -1);
      ParallelBlocks(c.count, c.blockSize, [&](std::int64_t block, std::int64_t begin, std::int64_t end) {
        begins[static_cast<std::size_t>(block)] = begin;
        for (std::int64_t i = begin; i < end; ++i) seen[static_cast<std::size_t>(i)]++;
      });
      for (const auto& s : seen) EXPECT_EQ(s.load(), 1);
      for (std::int64_t b = 0; b < c.blocks; ++b)
        EXPECT_EQ(begins[static_cast<std::size_t>(b)], b * (c.blockSize > 0 ? c.blockSize : c.count));
    }
  }
}

TEST(ParallelBlocks, RethrowsAfterTheOtherBlocksFinish) {
  ThreadCountGuard guard;
  SetWorkerThreads(4);
  std::atomic<int> done{0};
  EXPECT_THROW(ParallelBlocks(100, 1,
                              [&](std::int64_t block, std::int64_t, std::int64_t) {
                                if (block == 3) throw std::runtime_error("block 3");
                                ++done;
                              }),
               std::runtime_error);
  EXPECT_EQ(done.load(), 99);
}

// Calls made at once from several threads, one after the other on each: the threads kept between
// calls serve one call at a time, the others start their own, and every call covers its blocks.
TEST(ParallelBlocks, CallsFromSeveralThreadsAtOnceEachCoverEveryBlock) {
  ThreadCountGuard guard;
  SetWorkerThreads(8);
  std::atomic<int> wrong{0};
  std::vector<std::thread> callers;
  for (int t = 0; t < 4; ++t)
    callers.emplace_back([&, t] {
      for (int call = 0; call < 50; ++call) {
        const std::int64_t count = 100 + t * 7 + call;
        std::atomic<std::int64_t> sum{0};
        ParallelBlocks(count, 3, [&](std::int64_t, std::int64_t begin, std::int64_t end) {
          for (std::int64_t i = begin; i < end; ++i) sum += i;
        });
        if (sum.load() != count * (count - 1) / 2) ++wrong;
      }
    });
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(wrong.load(), 0);
}

// Work nested in a block shares the outer call's threads: with every thread busy it runs on the
// block's own thread; with few outer blocks it may spread over their share.
TEST(ParallelBlocks, NestedCallsUseTheirBlocksShareOfTheThreads) {
  ThreadCountGuard guard;
  SetWorkerThreads(8);
  struct Case {
    std::int64_t outerBlocks;
    std::size_t mostThreadsPerBlock;
  };
  for (const Case c : {Case{8, 1}, Case{16, 1}, Case{2, 4}}) {
    std::vector<std::vector<std::thread::id>> used(static_cast<std::size_t>(c.outerBlocks));
    std::atomic<int> inner{0};
    ParallelBlocks(c.outerBlocks, 1, [&](std::int64_t block, std::int64_t, std::int64_t) {
      std::mutex lock;
      std::vector<std::thread::id>& ids = used[static_cast<std::size_t>(block)];
      ParallelBlocks(64, 1, [&](std::int64_t, std::int64_t, std::int64_t) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        const std::lock_guard held(lock);
        if (std::find(ids.begin(), ids.end(), std::this_thread::get_id()) == ids.end())
          ids.push_back(std::this_thread::get_id());
        ++inner;
      });
    });
    EXPECT_EQ(inner.load(), c.outerBlocks * 64);
    for (const auto& ids : used) EXPECT_LE(ids.size(), c.mostThreadsPerBlock) << c.outerBlocks;
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
