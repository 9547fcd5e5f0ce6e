#include "foundation/parallel_blocks.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tessaro {

namespace {
std::atomic<int> requestedThreads{0};
// Threads a ParallelBlocks started on this thread may use; 0 outside any: all of them. Blocks
// of an outer ParallelBlocks share the threads out, so work nested in a block that already has
// a core of its own runs on it rather than starting threads that only wait for a core.
thread_local int threadShare = 0;

class ThreadShare {
 public:
  explicit ThreadShare(int share) : previous_(threadShare) { threadShare = share; }
  ~ThreadShare() { threadShare = previous_; }
  ThreadShare(const ThreadShare&) = delete;
  ThreadShare& operator=(const ThreadShare&) = delete;

 private:
  int previous_;
};
}  // namespace

int WorkerThreads() {
  const int requested = requestedThreads.load(std::memory_order_relaxed);
  if (requested > 0) return requested;
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware == 0 ? 1 : static_cast<int>(hardware);
}

void SetWorkerThreads(int threads) {
  requestedThreads.store(threads > 0 ? threads : 0, std::memory_order_relaxed);
}

std::int64_t BlockCount(std::int64_t count, std::int64_t blockSize) {
  if (count <= 0) return 0;
  if (blockSize <= 0) return 1;
  return (count - 1) / blockSize + 1;
}

void ParallelBlocks(std::int64_t count, std::int64_t blockSize,
                    const std::function<void(std::int64_t, std::int64_t, std::int64_t)>& work) {
  const std::int64_t blocks = BlockCount(count, blockSize);
  if (blocks == 0) return;
  const std::int64_t size = blockSize <= 0 ? count : blockSize;
  const auto range = [&](std::int64_t block) {
    const std::int64_t begin = block * size;
    work(block, begin, std::min(count, begin + size));
  };
  const int available = threadShare > 0 ? threadShare : WorkerThreads();
  const int threads = static_cast<int>(std::min<std::int64_t>(available, blocks));
  if (threads <= 1) {
    for (std::int64_t block = 0; block < blocks; ++block) range(block);
    return;
  }

  // Blocks are handed out one at a time, so a slow block does not hold up a whole share.
  std::atomic<std::int64_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  const int share = std::max(available / threads, 1);
  const auto run = [&] {
    const ThreadShare shared(share);
    for (std::int64_t block; (block = next.fetch_add(1)) < blocks;) {
      try {
        range(block);
      } catch (...) {
        std::lock_guard lock(failureLock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::jthread> helpers;
  helpers.reserve(static_cast<std::size_t>(threads - 1));
  for (int i = 1; i < threads; ++i) helpers.emplace_back(run);
  run();
  helpers.clear();  // joins
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tessaro
