#include "foundation/parallel_blocks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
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

// Threads kept between calls: starting and ending threads costs a busy machine about a
// millisecond per call, as much as the work of a small call, and one load makes several calls.
// One call at a time uses the pool; a call made meanwhile (from another thread, or nested in a
// block) starts threads of its own.
class HelperPool {
 public:
  // Never destroyed: threads wait in it until the process ends, and no static destructor can
  // find it gone.
  static HelperPool& Shared() {
    static HelperPool* const pool = new HelperPool;
    return *pool;
  }

  // Runs task on the calling thread and on up to helpers of the pool's threads at once, and
  // returns once every run has returned; task must not throw. False, with nothing run, while
  // another call holds the pool.
  bool Run(int helpers, const std::function<void()>& task) {
    const std::unique_lock owner(owner_, std::try_to_lock);
    if (!owner.owns_lock()) return false;
    {
      const std::lock_guard lock(mutex_);
      for (int i = started_; i < helpers; ++i) std::thread([this] { Serve(); }).detach();
      started_ = std::max(started_, helpers);
      task_ = &task;
      open_ = helpers;
    }
    wake_.notify_all();
    task();
    // The caller's run ends when no block is left: helpers that have not begun are not waited for.
    std::unique_lock lock(mutex_);
    open_ = 0;
    done_.wait(lock, [&] { return running_ == 0; });
    task_ = nullptr;
    return true;
  }

 private:
  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return open_ > 0; });
      --open_;
      ++running_;
      const std::function<void()>* task = task_;
      lock.unlock();
      (*task)();
      lock.lock();
      if (--running_ == 0) done_.notify_all();
    }
  }

  std::mutex owner_;  // held by the call using the pool
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void()>* task_ = nullptr;
  int started_ = 0;
  int open_ = 0;     // runs of the task still to be taken
  int running_ = 0;  // runs taken and not yet returned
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
  const std::function<void()> run = [&] {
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
  if (threadShare > 0 || !HelperPool::Shared().Run(threads - 1, run)) {
    std::vector<std::jthread> helpers;
    helpers.reserve(static_cast<std::size_t>(threads - 1));
    for (int i = 1; i < threads; ++i) helpers.emplace_back(run);
    run();
  }  // joins
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tessaro
