#include "platform/progress.h"

#include <gtest/gtest.h>

#include "platform/recording_progress.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using Kind = RecordingProgress::Kind;

TEST(ProgressTask, PassesOnAboutFiveHundredStepsOfAKnownTotalAndTheLast) {
  RecordingProgress progress;
  ScopedProgress installed(progress);
  {
    ProgressTask task("Reading survey.csv", 1'000'000);
    for (std::int64_t done = 0; done <= 1'000'000; ++done) ASSERT_TRUE(task.Update(done));
  }
  const auto begins = progress.Of(Kind::Begin);
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].caption, "Reading survey.csv");
  EXPECT_EQ(begins[0].total, 1'000'000);
  EXPECT_FALSE(begins[0].cancellable);
  const auto steps = progress.Of(Kind::Step);
  EXPECT_GE(steps.size(), 500u);
  EXPECT_LE(steps.size(), 520u);
  EXPECT_EQ(steps.front().done, 0);
  EXPECT_EQ(steps.back().done, 1'000'000);
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i].done, steps[i - 1].done);
  EXPECT_TRUE(progress.Balanced());
}

TEST(ProgressTask, AnUnknownTotalReportsEveryThousandTwentyFourthCall) {
  RecordingProgress progress;
  ScopedProgress installed(progress);
  {
    ProgressTask task("Counting", 0);
    for (int i = 0; i < 4096; ++i) task.Update(i);
  }
  EXPECT_EQ(progress.Of(Kind::Step).size(), 4u);
}

TEST(ProgressTask, ACancelIsSeenOnlyByCancellableTasksAndStaysSeen) {
  RecordingProgress progress;
  ScopedProgress installed(progress);
  progress.CancelAtStep(2);
  {
    ProgressTask fixed("Loading", 10, false);
    for (int i = 0; i <= 10; ++i) EXPECT_TRUE(fixed.Update(i));
    EXPECT_FALSE(fixed.Cancelled());
  }
  {
    ProgressTask task("Exporting", 10, true);
    EXPECT_TRUE(task.Update(1));
    EXPECT_FALSE(task.Update(2));  // the second step of a cancellable task is refused
    EXPECT_TRUE(task.Cancelled());
    const std::size_t steps = progress.Of(Kind::Step).size();
    EXPECT_FALSE(task.Update(3));  // and the task does not ask again
    EXPECT_FALSE(Report(&task, 4));
    EXPECT_EQ(progress.Of(Kind::Step).size(), steps);
  }
  EXPECT_TRUE(progress.Balanced());
  EXPECT_TRUE(Report(nullptr, 3));
}

TEST(ProgressTask, NestedTasksAndCaptionsAreRecordedInOrder) {
  RecordingProgress progress;
  ScopedProgress installed(progress);
  {
    ProgressTask outer("Opening a.csv", 3);
    EXPECT_TRUE(Progress().Running());
    outer.Update(1);
    {
      ProgressTask inner("Filling the grid", 100);
      inner.Update(100);
    }
    outer.Caption("Setting up the fields");
    outer.Update(3);
  }
  EXPECT_FALSE(Progress().Running());
  std::vector<Kind> kinds;
  for (const auto& call : progress.calls) kinds.push_back(call.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Begin, Kind::Step, Kind::Begin, Kind::Step, Kind::End,
                                      Kind::Caption, Kind::Step, Kind::End}));
}

TEST(ProgressTask, TheSilentDefaultNeverCancels) {
  ProgressTask task("Work", 10, true);
  EXPECT_TRUE(Progress().Running());
  for (int i = 0; i <= 10; ++i) EXPECT_TRUE(task.Update(i));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
