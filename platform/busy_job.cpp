// The busy-job runner: work on a worker thread, the progress display and the prompts on the
// thread that started it.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "platform/progress.h"
#include "platform/prompts.h"

namespace tessaro {
namespace {

thread_local BusyJob* currentJob = nullptr;
// Set on the thread that waits for a job.
thread_local bool waitingForJob = false;

// Turns of the waiting loop: well inside the gap a user notices.
constexpr int kIdleMilliseconds = 10;

// The prompts while a job runs: calls from the waiting thread pass straight through; from the
// worker, messages are kept for after the job and questions are handed to the waiting thread.
class JobPrompts final : public PromptInterface {
 public:
  JobPrompts(PromptInterface& inner, std::thread::id caller) : inner_(inner), caller_(caller) {}

  void Message(const std::string& text, const std::string& title, PromptIcon icon) override {
    if (OnCaller()) return inner_.Message(text, title, icon);
    const std::lock_guard lock(mutex_);
    later_.push_back([this, text, title, icon] { inner_.Message(text, title, icon); });
  }
  void TimedMessage(const std::string& text, const std::string& title, int milliseconds) override {
    if (OnCaller()) return inner_.TimedMessage(text, title, milliseconds);
    const std::lock_guard lock(mutex_);
    later_.push_back([this, text, title, milliseconds] { inner_.TimedMessage(text, title, milliseconds); });
  }
  PromptAnswer Question(const std::string& text, const std::string& title, PromptButtons buttons,
                        PromptIcon icon) override {
    return Ask<PromptAnswer>([&] { return inner_.Question(text, title, buttons, icon); });
  }
  std::optional<std::string> InputText(const std::string& title, const std::string& prompt,
                                       const std::string& initial) override {
    return Ask<std::optional<std::string>>([&] { return inner_.InputText(title, prompt, initial); });
  }
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override {
    return Ask<std::optional<std::string>>([&] { return inner_.OpenFile(request); });
  }
  std::vector<std::string> OpenFiles(const FileDialogRequest& request) override {
    return Ask<std::vector<std::string>>([&] { return inner_.OpenFiles(request); });
  }
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override {
    return Ask<std::optional<std::string>>([&] { return inner_.SaveFile(request); });
  }
  std::optional<std::string> ChooseFolder(const std::string& title, const std::string& folder) override {
    return Ask<std::optional<std::string>>([&] { return inner_.ChooseFolder(title, folder); });
  }

  // On the waiting thread: answers the questions the worker is waiting for.
  void AnswerPending() {
    std::deque<std::function<void()>> asked;
    {
      const std::lock_guard lock(mutex_);
      asked.swap(asked_);
    }
    for (auto& ask : asked) ask();
  }
  // On the waiting thread after the job: the kept messages, in order.
  void ShowKept() {
    std::vector<std::function<void()>> later;
    {
      const std::lock_guard lock(mutex_);
      later.swap(later_);
    }
    for (auto& show : later) show();
  }

 private:
  bool OnCaller() const { return std::this_thread::get_id() == caller_; }

  template <typename Result, typename Call>
  Result Ask(Call call) {
    if (OnCaller()) return call();
    std::packaged_task<Result()> task(call);
    std::future<Result> answer = task.get_future();
    {
      const std::lock_guard lock(mutex_);
      asked_.push_back([&task] { task(); });
    }
    return answer.get();
  }

  PromptInterface& inner_;
  std::thread::id caller_;
  std::mutex mutex_;
  std::deque<std::function<void()>> asked_;
  std::vector<std::function<void()>> later_;
};

// The progress while a job runs: tasks the work begins on the worker report through the job
// (their steps become its work done, their captions its caption); the waiting thread's own
// calls pass straight through.
class JobProgress final : public ProgressInterface {
 public:
  JobProgress(ProgressInterface& inner, BusyJob& job, std::thread::id caller)
      : inner_(inner), job_(job), caller_(caller) {}

  void Begin(const std::string& caption, std::int64_t total, bool cancellable) override {
    if (OnCaller()) return inner_.Begin(caption, total, cancellable);
    if (depth_++ == 0) {
      job_.SetTotal(total);
      Caption(caption);
    }
  }
  bool Step(std::int64_t done) override {
    if (OnCaller()) return inner_.Step(done);
    if (depth_ == 1) job_.Update(done);
    return !job_.Cancelled();
  }
  void Caption(const std::string& caption) override {
    if (OnCaller()) return inner_.Caption(caption);
    const std::lock_guard lock(mutex_);
    caption_ = caption;
  }
  void Show() override {
    if (OnCaller()) inner_.Show();
  }
  void End() override {
    if (OnCaller()) return inner_.End();
    if (depth_ > 0) --depth_;
  }
  bool Running() const override { return true; }
  void Idle(int milliseconds) override { inner_.Idle(milliseconds); }

  // On the waiting thread: the caption the work set last, once.
  void PassCaption() {
    std::optional<std::string> caption;
    {
      const std::lock_guard lock(mutex_);
      caption.swap(caption_);
    }
    if (caption) inner_.Caption(*caption);
  }

 private:
  bool OnCaller() const { return std::this_thread::get_id() == caller_; }

  ProgressInterface& inner_;
  BusyJob& job_;
  std::thread::id caller_;
  int depth_ = 0;  // tasks begun on the worker
  std::mutex mutex_;
  std::optional<std::string> caption_;
};

}  // namespace

void ProgressInterface::Idle(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void BusyJob::SetTotal(std::int64_t total) {
  const std::lock_guard lock(mutex_);
  total_ = std::max<std::int64_t>(total, 0);
  done_.store(0, std::memory_order_relaxed);
}

void BusyJob::Follow(const std::atomic<std::int64_t>* counter, std::int64_t total) {
  const std::lock_guard lock(mutex_);
  counter_ = counter;
  total_ = std::max<std::int64_t>(total, 0);
}

void BusyJob::Unfollow() {
  const std::lock_guard lock(mutex_);
  if (counter_) done_.store(counter_->load(std::memory_order_relaxed), std::memory_order_relaxed);
  counter_ = nullptr;
}

std::int64_t BusyJob::Total() const {
  const std::lock_guard lock(mutex_);
  return total_;
}

std::int64_t BusyJob::Done() const {
  const std::lock_guard lock(mutex_);
  return counter_ ? counter_->load(std::memory_order_relaxed) : done_.load(std::memory_order_relaxed);
}

BusyJob* CurrentBusyJob() { return currentJob; }

void RunBusyJob(const std::string& caption, std::int64_t total, bool cancellable,
                const std::function<void(BusyJob&)>& work,
                const std::function<void(std::int64_t, std::int64_t)>& onStep) {
  if (currentJob) {  // already on a job's worker: part of that job
    work(*currentJob);
    return;
  }
  BusyJob job;
  job.SetTotal(total);
  if (waitingForJob) {  // started from an event while another job waits: no second worker
    currentJob = &job;
    try {
      work(job);
    } catch (...) {
      currentJob = nullptr;
      throw;
    }
    currentJob = nullptr;
    return;
  }

  ProgressInterface& progress = Progress();
  JobPrompts prompts(Prompts(), std::this_thread::get_id());
  PromptInterface* previousPrompts = SetPrompts(&prompts);
  progress.Begin(caption, total, cancellable);
  JobProgress jobProgress(progress, job, std::this_thread::get_id());
  ProgressInterface* previousProgress = SetProgress(&jobProgress);
  waitingForJob = true;

  std::exception_ptr failure;
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    currentJob = &job;
    try {
      work(job);
    } catch (...) {
      failure = std::current_exception();
    }
    currentJob = nullptr;
    finished.store(true, std::memory_order_release);
  });
  const auto step = [&] {
    const std::int64_t done = job.Done();
    if (!progress.Step(done) && cancellable) job.Cancel();
    if (onStep) onStep(done, job.Total());
  };
  while (!finished.load(std::memory_order_acquire)) {
    prompts.AnswerPending();
    jobProgress.PassCaption();
    step();
    progress.Idle(kIdleMilliseconds);
  }
  worker.join();
  prompts.AnswerPending();
  step();
  waitingForJob = false;
  SetProgress(previousProgress);
  progress.End();
  SetPrompts(previousPrompts);
  prompts.ShowKept();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tessaro
