#pragma once
// The main window as the page tests drive it: prompts scripted and progress recorded for the
// whole life of the window, and a folder for the files a test writes. A fixture derives from
// testing::Test and this.

#include "mainwindow/main_form.h"
#include "platform/recording_progress.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro::test {

class ScriptedMainForm {
 protected:
  TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scopedPrompts_{prompts_};
  RecordingProgress progress_;
  ScopedProgress scopedProgress_{progress_};
  TCSVMainForm form_{nullptr, false};
};

}  // namespace tessaro::test
