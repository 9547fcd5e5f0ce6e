#pragma once
// A progress implementation that shows nothing and records every call, for tests. A test can
// have it refuse steps, as if the user had pressed Cancel.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/progress.h"

namespace tessaro {

class RecordingProgress final : public ProgressInterface {
 public:
  enum class Kind { Begin, Step, Caption, Show, End };
  struct Call {
    Kind kind = Kind::Begin;
    std::string caption;  // Begin and Caption
    std::int64_t total = 0;
    bool cancellable = false;
    std::int64_t done = 0;  // Step
  };

  // Steps of cancellable tasks are refused from their count-th step on (1 = the first); 0 never.
  void CancelAtStep(int count) { cancelAtStep_ = count; }

  void Begin(const std::string& caption, std::int64_t total, bool cancellable) override {
    calls.push_back({Kind::Begin, caption, total, cancellable, 0});
    cancellable_.push_back(cancellable);
  }
  bool Step(std::int64_t done) override {
    calls.push_back({Kind::Step, {}, 0, false, done});
    if (cancellable_.empty() || !cancellable_.back()) return true;
    ++cancellableSteps_;
    return !(cancelAtStep_ > 0 && cancellableSteps_ >= cancelAtStep_);
  }
  void Caption(const std::string& caption) override {
    calls.push_back({Kind::Caption, caption, 0, false, 0});
  }
  void Show() override { calls.push_back({Kind::Show, {}, 0, false, 0}); }
  void End() override {
    calls.push_back({Kind::End, {}, 0, false, 0});
    if (!cancellable_.empty()) cancellable_.pop_back();
  }
  bool Running() const override { return !cancellable_.empty(); }

  // The calls of one kind, in order.
  std::vector<Call> Of(Kind kind) const {
    std::vector<Call> found;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                 [kind](const Call& call) { return call.kind == kind; });
    return found;
  }
  // True when every Begin has had its End.
  bool Balanced() const { return Of(Kind::Begin).size() == Of(Kind::End).size() && !Running(); }

  std::vector<Call> calls;

 private:
  std::vector<bool> cancellable_;  // one entry per running task
  int cancelAtStep_ = 0;
  int cancellableSteps_ = 0;
};

}  // namespace tessaro
