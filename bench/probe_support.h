#pragma once
// The start shared by the chart probes: PATH WIDTH HEIGHT checked, the offscreen platform, and
// the table opened on a page with X and Y its first two columns.

#include <QComboBox>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "mainwindow/main_form.h"
#include "platform/scripted_prompts.h"

namespace tessaro::bench {

using Clock = std::chrono::steady_clock;
inline double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// False, with the usage printed, unless PATH WIDTH HEIGHT are given; chooses the offscreen
// platform unless one is set.
inline bool ProbeArguments(int argc, char** argv, const char* usage, int& width, int& height) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
    return false;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  width = std::atoi(argv[2]);
  height = std::atoi(argv[3]);
  return true;
}

// A large table is loaded whole: the size question is answered "Yes".
inline void OpenProbeTable(TCSVMainForm& form, const char* path, QWidget* page) {
  ScriptedPrompts prompts;
  prompts.AnswerQuestion(PromptAnswer::Yes);
  {
    const ScopedPrompts scoped(prompts);
    form.OpenDataFile(path, true);
  }
  form.ShowPage(page);
  form.ComboBoxX->setCurrentIndex(0);
  form.ComboBoxY->setCurrentIndex(1);
}

}  // namespace tessaro::bench
