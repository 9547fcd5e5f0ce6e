// The busy-job runner: the work on a worker, progress and prompts on the calling thread.

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/progress.h"
#include "platform/recording_progress.h"
#include "platform/scripted_prompts.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

struct Installed {
  RecordingProgress progress;
  ScriptedPrompts prompts;
  ScopedProgress scopedProgress{progress};
  PromptInterface* previous = SetPrompts(&prompts);
  ~Installed() { SetPrompts(previous); }
};

TEST(BusyJob, WorkRunsElsewhereMessagesComeAfterQuestionsOnTheCaller) {
  Installed installed;
  installed.prompts.AnswerQuestion(PromptAnswer::Yes);
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id worker;
  PromptAnswer answer = PromptAnswer::Cancel;
  std::size_t messagesDuringWork = 99;
  std::vector<std::int64_t> seen;
  RunBusyJob("Work", 100, false, [&](BusyJob& job) {
    worker = std::this_thread::get_id();
    EXPECT_EQ(CurrentBusyJob(), &job);
    ShowMessage("first");
    answer = Prompts().Question("sure?", "t", PromptButtons::YesNo, PromptIcon::Question);
    ShowMessage("second");
    messagesDuringWork = installed.prompts.Log().size();
    job.Update(100);
  }, [&](std::int64_t done, std::int64_t) { seen.push_back(done); });
  EXPECT_NE(worker, caller);
  EXPECT_EQ(answer, PromptAnswer::Yes);
  EXPECT_EQ(messagesDuringWork, 1u);  // only the question was asked while the work ran
  EXPECT_EQ(installed.prompts.Texts(), (std::vector<std::string>{"sure?", "first", "second"}));
  EXPECT_TRUE(installed.progress.Balanced());
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 100);
  EXPECT_EQ(CurrentBusyJob(), nullptr);
}

TEST(BusyJob, ATaskTheWorkBeginsReportsThroughTheJob) {
  Installed installed;
  std::vector<std::int64_t> seen;
  RunBusyJob("Work", 0, false, [&](BusyJob&) {
    ProgressTask task("Reading", 50);
    task.Update(50);
    task.Caption("Painting");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }, [&](std::int64_t done, std::int64_t total) { seen.push_back(done * 1000 + total); });
  // One task on the display: the job's own, with the work's caption and steps.
  EXPECT_EQ(installed.progress.Of(RecordingProgress::Kind::Begin).size(), 1u);
  const auto captions = installed.progress.Of(RecordingProgress::Kind::Caption);
  ASSERT_FALSE(captions.empty());
  EXPECT_EQ(captions.back().caption, "Painting");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 50 * 1000 + 50);
  EXPECT_TRUE(installed.progress.Balanced());
  EXPECT_EQ(&Progress(), &installed.progress);
}

TEST(BusyJob, FailureIsRethrownAfterTheTaskEndsAndNestedJobsRunInline) {
  Installed installed;
  bool nestedOnSameThread = false;
  EXPECT_THROW(RunBusyJob("Work", 0, false, [&](BusyJob& outer) {
                 const auto id = std::this_thread::get_id();
                 RunBusyJob("Inner", 0, false, [&](BusyJob& inner) {
                   nestedOnSameThread = std::this_thread::get_id() == id && &inner == &outer;
                 });
                 throw std::runtime_error("broken");
               }),
               std::runtime_error);
  EXPECT_TRUE(nestedOnSameThread);
  EXPECT_TRUE(installed.progress.Balanced());
  EXPECT_EQ(&Prompts(), &installed.prompts);
}

TEST(BusyJob, FollowedCounterIsReportedAndCancelReachesTheWork) {
  Installed installed;
  installed.progress.CancelAtStep(1);
  bool cancelled = false;
  RunBusyJob("Work", 10, true, [&](BusyJob& job) {
    std::atomic<std::int64_t> rows{0};
    job.Follow(&rows, 10);
    rows = 7;
    while (!job.Cancelled()) std::this_thread::yield();
    job.Unfollow();
    EXPECT_EQ(job.Done(), 7);
    cancelled = true;
  });
  EXPECT_TRUE(cancelled);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
