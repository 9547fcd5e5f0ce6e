#pragma once
// Work split into fixed blocks and run on the machine's cores. The blocks depend only on the
// amount of work and the block size, never on the number of threads, so a caller that keeps one
// partial result per block and merges them in block order gets the same answer with 1 thread
// or 64.

#include <cstdint>
#include <functional>

namespace tessaro {

// Threads used by ParallelBlocks: the value set by SetWorkerThreads, else the hardware's.
int WorkerThreads();
// Sets the thread count for ParallelBlocks (0 or less: the hardware's). Meant for tests and
// benchmarks that compare thread counts.
void SetWorkerThreads(int threads);

// Number of blocks [0, count) is cut into: ceil(count / blockSize), 0 when count <= 0.
std::int64_t BlockCount(std::int64_t count, std::int64_t blockSize);

// Calls work(block, begin, end) once for each block of [0, count), where block b covers
// [b * blockSize, min(count, (b + 1) * blockSize)). Blocks run concurrently, in no particular
// order, on at most WorkerThreads() threads (the calling thread is one of them); returns when all
// are done. Called inside a block of another ParallelBlocks it uses at most that block's share of
// the outer threads (WorkerThreads() / outer threads, at least 1: on the block's own thread when
// the outer call has every thread busy). The helper threads are kept between calls (one call at
// a time uses them; others start their own). An exception thrown by work is rethrown here after
// the other blocks finish.
void ParallelBlocks(std::int64_t count, std::int64_t blockSize,
                    const std::function<void(std::int64_t block, std::int64_t begin,
                                             std::int64_t end)>& work);

}  // namespace tessaro
