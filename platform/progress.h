#pragma once
// Progress of long work. Every operation that can take more than about a second reports through
// this one interface: the windows install an implementation that shows a caption and a bar in
// the status bar (with a Cancel button for work that may stop early) and holds off the user's
// input while the work runs; tests install RecordingProgress. Work reports through a
// ProgressTask, which keeps the calls cheap enough to make once per row.
//
// Tasks nest: a task begun while another runs is shown in its place until it ends; a cancel
// asked for while tasks are nested is seen by every one of them.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace tessaro {

class ProgressInterface {
 public:
  virtual ~ProgressInterface() = default;

  // A task begins. total is the amount of work (bytes, rows, ...), 0 when it is not known.
  virtual void Begin(const std::string& caption, std::int64_t total, bool cancellable) = 0;
  // The work done so far (0..total). Returns false once the user has asked to cancel the task
  // (never for a task that cannot be cancelled). The display is refreshed now and then, not at
  // every call.
  virtual bool Step(std::int64_t done) = 0;
  // A new caption for the innermost task (a new phase of the work).
  virtual void Caption(const std::string& caption) = 0;
  // Shows the innermost task now, before one long call that reports nothing until it returns
  // (otherwise a task shows only once it has run for a while).
  virtual void Show() = 0;
  // The innermost task ends (also after a cancel).
  virtual void End() = 0;
  // True between a Begin and its End: code started by a timer while a task runs can leave its
  // work for later.
  virtual bool Running() const = 0;
  // Called on the thread that began the innermost task while its work runs on another thread:
  // keeps the display (and, in a window, the event loop with input held off) alive for about
  // milliseconds. The default only sleeps.
  virtual void Idle(int milliseconds);
};

// The installed implementation. Before any is installed a silent one shows nothing and never
// cancels.
ProgressInterface& Progress();

// Installs an implementation (not owned); nullptr restores the silent one. Returns the previous.
ProgressInterface* SetProgress(ProgressInterface* progress);

// Installs progress for the lifetime of the object and restores the previous one after.
class ScopedProgress {
 public:
  explicit ScopedProgress(ProgressInterface& progress) : previous_(SetProgress(&progress)) {}
  ~ScopedProgress() { SetProgress(previous_); }
  ScopedProgress(const ScopedProgress&) = delete;
  ScopedProgress& operator=(const ScopedProgress&) = delete;

 private:
  ProgressInterface* previous_;
};

// One task for the lifetime of the object: Begin on construction, End on destruction.
class ProgressTask {
 public:
  ProgressTask(const std::string& caption, std::int64_t total, bool cancellable = false);
  ~ProgressTask();
  ProgressTask(const ProgressTask&) = delete;
  ProgressTask& operator=(const ProgressTask&) = delete;

  // Reports done, passing it on only when it has moved by a 512th of the total since the last
  // report (every 1,024th call when the total is unknown) or has reached the total. Returns
  // false from the first refused step on.
  bool Update(std::int64_t done);
  // A new caption for a new phase of the work.
  void Caption(const std::string& caption);
  void Show();
  bool Cancelled() const { return cancelled_; }

 private:
  std::int64_t total_;
  std::int64_t nextReport_ = 0;
  std::int64_t calls_ = 0;
  bool cancellable_;
  bool cancelled_ = false;
};

// The worker's side of RunBusyJob: how far the work has come, read by the waiting thread.
class BusyJob {
 public:
  // Work done so far (0..total); cheap enough to call once per row.
  void Update(std::int64_t done) { done_.store(done, std::memory_order_relaxed); }
  // A new total for a new phase of the work (0 when not known); done starts again at 0.
  void SetTotal(std::int64_t total);
  // The work done is read from counter (advanced by code that knows nothing of the job, such as
  // a render counting its rows) until Unfollow; total is its final value.
  void Follow(const std::atomic<std::int64_t>* counter, std::int64_t total);
  void Unfollow();
  // True once the user has asked to cancel a cancellable job.
  bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

  // The waiting thread's view: the total and the work done now.
  std::int64_t Total() const;
  std::int64_t Done() const;
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }

 private:
  mutable std::mutex mutex_;
  std::int64_t total_ = 0;
  const std::atomic<std::int64_t>* counter_ = nullptr;
  std::atomic<std::int64_t> done_{0};
  std::atomic<bool> cancelled_{false};
};

// Runs work on a worker thread as one progress task while the calling thread waits, stepping
// the progress display and keeping the windows painted through Progress().Idle; returns when the
// work has ended, rethrowing what it threw. A task the work begins through Progress() (a
// ProgressTask) reports through the job: its steps become the work done, its caption the job's.
// Prompts stay on the calling thread: messages the work
// shows are shown after it ends, in order; a question or dialog it asks is asked on the calling
// thread while the worker waits for the answer. onStep, when given, sees the work done and the
// total on the calling thread at every step (a window's own progress bar). Called from a job's
// worker, or while another job waits on this thread, the work runs at once on this thread.
void RunBusyJob(const std::string& caption, std::int64_t total, bool cancellable,
                const std::function<void(BusyJob&)>& work,
                const std::function<void(std::int64_t done, std::int64_t total)>& onStep = {});
// The job whose work runs on this thread, or null.
BusyJob* CurrentBusyJob();

// A progress hook for functions that take one: reports done and returns false to stop. A null
// hook reports nothing and never stops.
inline bool Report(ProgressTask* task, std::int64_t done) { return !task || task->Update(done); }

}  // namespace tessaro
