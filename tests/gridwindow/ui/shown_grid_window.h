#pragma once
// A grid window as the window tests use it: built as a stand-alone window, shown offscreen at
// 1000 x 700 in its normal state, and kept when closed so the test can look at it afterwards.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/scripted_prompts.h"
#include "platform/settings_store.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro::test {

// Forgets what an earlier grid window stored, so the next one starts as on a first run.
inline void ForgetGridWindowSettings() {
  auto store = settings::OpenStore();
  store->remove(kRastelSection);
  store->sync();
}

// Shows form (a grid window already built) as above.
inline void ShowGridWindow(TRastelForm& form) {
  form.setAttribute(Qt::WA_DeleteOnClose, false);
  form.setWindowState(Qt::WindowNoState);
  form.resize(1000, 700);
  form.show();
  QApplication::processEvents();
}

inline std::unique_ptr<TRastelForm> ShowGridWindow() {
  auto form = std::make_unique<TRastelForm>(nullptr, true);
  ShowGridWindow(*form);
  return form;
}

// A test on a grid window shown on a screen of the given size, its prompts scripted: the window is
// built on a first run, and closed at the end without a question even while digitising.
class GridWindowTest : public testing::Test {
 protected:
  explicit GridWindowTest(QSize screen) : screen_(screen) {}
  void SetUp() override {
    ForgetGridWindowSettings();
    SetPrompts(&prompts);
    form = std::make_unique<TRastelForm>(nullptr, true);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    harness = std::make_unique<WindowHarness>(*form, screen_);
  }
  void TearDown() override {
    form->Closing = true;
    harness.reset();
    form.reset();
    SetPrompts(nullptr);
  }
  // Opens the grids (of one folder, all written before the first opens: the folder is listed then)
  // and shows them, one tile each.
  void ShowGrids(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) form->OpenGridFile(path);
    std::vector<int> items;
    for (const std::string& path : paths) items.push_back(form->FileList->Find(std::filesystem::path(path).filename().string()));
    form->SelectItems(items);
    form->FileListBox1Click();
    WindowHarness::Settle();
  }
  // The window point over pixel of a tile's image; the image must be what is there.
  QPoint On(QLabel* view, QPoint pixel) {
    const QPoint at = view->mapTo(form.get(), pixel);
    EXPECT_EQ(harness->WidgetAt(at), view) << "the tile does not show its image at " << at.x() << "," << at.y();
    return at;
  }
  // The text of the last message box shown.
  std::string LastMessage() const {
    for (auto it = prompts.Log().rbegin(); it != prompts.Log().rend(); ++it)
      if (it->kind == ScriptedPrompts::Kind::Message) return it->text;
    return {};
  }
  // The text of a status-bar panel.
  std::string Panel(int index) const { return form->StatusPanels[static_cast<std::size_t>(index)]->text().toStdString(); }

  ScriptedPrompts prompts;
  std::unique_ptr<TRastelForm> form;
  std::unique_ptr<WindowHarness> harness;
  TempDir dir;

 private:
  QSize screen_;
};

}  // namespace tessaro::test
