#include "platform/progress.h"

#include <algorithm>

namespace tessaro {
namespace {

class SilentProgress final : public ProgressInterface {
 public:
  void Begin(const std::string&, std::int64_t, bool) override { ++depth_; }
  bool Step(std::int64_t) override { return true; }
  void Caption(const std::string&) override {}
  void Show() override {}
  void End() override { depth_ = std::max(depth_ - 1, 0); }
  bool Running() const override { return depth_ > 0; }

 private:
  int depth_ = 0;
};

SilentProgress silent;
ProgressInterface* installed = &silent;

// Reports per total: a step of a 512th of the work is finer than a status-bar bar shows.
constexpr std::int64_t kReportsPerTotal = 512;
// Calls between reports when the total is not known.
constexpr std::int64_t kCallsPerReport = 1024;

}  // namespace

ProgressInterface& Progress() { return *installed; }

ProgressInterface* SetProgress(ProgressInterface* progress) {
  ProgressInterface* previous = installed;
  installed = progress ? progress : &silent;
  return previous;
}

ProgressTask::ProgressTask(const std::string& caption, std::int64_t total, bool cancellable)
    : total_(std::max<std::int64_t>(total, 0)), cancellable_(cancellable) {
  Progress().Begin(caption, total_, cancellable_);
}

ProgressTask::~ProgressTask() { Progress().End(); }

bool ProgressTask::Update(std::int64_t done) {
  if (cancelled_) return false;
  if (total_ > 0) {
    if (done < nextReport_ && done < total_) return true;
    nextReport_ = done + std::max<std::int64_t>(1, total_ / kReportsPerTotal);
  } else if (calls_++ % kCallsPerReport != 0) {
    return true;
  }
  if (!Progress().Step(done) && cancellable_) cancelled_ = true;
  return !cancelled_;
}

void ProgressTask::Caption(const std::string& caption) { Progress().Caption(caption); }

void ProgressTask::Show() { Progress().Show(); }

}  // namespace tessaro
