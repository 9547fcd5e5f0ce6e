#pragma once
// Progress of long work. Every operation that can take more than about a second reports through
// this one interface: the windows install an implementation that shows a caption and a bar in
// the status bar (with a Cancel button for work that may stop early) and holds off the user's
// input while the work runs; tests install RecordingProgress. Work reports through a
// ProgressTask, which keeps the calls cheap enough to make once per row.
//
// Tasks nest: a task begun while another runs is shown in its place until it ends; a cancel
// asked for while tasks are nested is seen by every one of them.

#include <cstdint>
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

// A progress hook for functions that take one: reports done and returns false to stop. A null
// hook reports nothing and never stops.
inline bool Report(ProgressTask* task, std::int64_t done) { return !task || task->Update(done); }

}  // namespace tessaro
