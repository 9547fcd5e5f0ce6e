// The grid window built for real, offscreen, and driven as a user would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "app/command_line.h"
#include "data/grid/ui/grid_image.h"
#include "foundation/conversions.h"
#include "foundation/settings.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/recording_shell.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// A window that records what reaches the overlay step.
class RecordingRastelForm final : public TRastelForm {
 public:
  RecordingRastelForm() : TRastelForm(nullptr, true) {}
  void LoadOverlayFile(const std::string& path) override { overlays.push_back(path); }
  void UnattendedClipStep() override { ++clips; }
  bool DigitisingActive() const override { return digitising; }
  void LightOverlayStep(GridDataDB& grid, bool profileShowing, bool digitisingNow) override {
    ++lightOverlays;
    TRastelForm::LightOverlayStep(grid, profileShowing, digitisingNow);
  }
  bool digitising = false;
  int lightOverlays = 0;
  std::vector<std::string> overlays;
  int clips = 0;
};

// A 3 x 2 grid whose cells start at first.
std::string WriteGrid(const test::TempDir& dir, const std::string& name, float first) {
  test::GrdFixture fixture;
  for (int i = 0; i < 6; ++i) fixture.cells.push_back(first + static_cast<float>(i));
  return dir.Write(name, fixture.Bytes());
}

struct Shown {
  std::unique_ptr<RecordingRastelForm> form = std::make_unique<RecordingRastelForm>();
  Shown() { test::ShowGridWindow(*form); }
  TRastelForm& operator*() { return *form; }
  TRastelForm* operator->() { return form.get(); }
};

GridDataDB* GridOfItem(TRastelForm& form, int item) {
  return form.GridOfImage(form.ImageOfPanel(form.PanelOfItem(item)));
}

class RastelFormTest : public testing::Test {
 protected:
  void SetUp() override {
    test::ForgetGridWindowSettings();
    SetPrompts(&prompts);
  }
  void TearDown() override { SetPrompts(nullptr); }
  ScriptedPrompts prompts;
};

TEST_F(RastelFormTest, FirstStartKeepsTheOptionsDefaultsAndMaximises) {
  TRastelForm form(nullptr, true);
  for (QCheckBox* box : {form.CheckBox1Column, form.CheckBoxStartUpShowAllGrids, form.CheckBoxSaveReloadPosition,
                         form.CheckBoxAutoLoadIP})
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  EXPECT_EQ(form.EditTrimMargin->text(), "20");
  EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
  EXPECT_FALSE(form.CheckBoxOneColumn->isChecked());
  EXPECT_EQ(form.StatusPanels.size(), 13u);
  EXPECT_EQ(form.ProgressBar->parentWidget(), form.StatusPanels[3]);
  form.show();
  QApplication::processEvents();
  const QSize panel = form.StatusPanels[3]->size();
  EXPECT_EQ(form.ProgressBar->geometry(), QRect(0, 0, panel.width() - 15, panel.height()));
  form.hide();

  // Saved options come back; position checked restores the place instead of maximising.
  form.CheckBoxSaveReloadPosition->setChecked(true);
  form.EditTrimMargin->setText("7");
  form.ButtonSaveOptionsClick(form.Button3);
  TRastelForm again(nullptr, true);
  EXPECT_TRUE(again.CheckBoxSaveReloadPosition->isChecked());
  EXPECT_FALSE(again.CheckBox1Column->isChecked());
  EXPECT_EQ(again.EditTrimMargin->text(), "7");
  EXPECT_FALSE(again.windowState() & Qt::WindowMaximized);
}

TEST_F(RastelFormTest, SaveOptionsAndRestartStartsTheProgramWithoutArguments) {
  RecordingShell shell;
  const ScopedShell scoped(shell);
  Shown shown;
  shown->ButtonSaveOptionsClick(shown->Button2);
  ASSERT_EQ(shell.started.size(), 1u);
  EXPECT_TRUE(shell.started[0].arguments.empty());
  EXPECT_FALSE(shown->isVisible());
}

TEST_F(RastelFormTest, ClosingWhileDigitisingAndAnsweringNoKeepsEveryTile) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 0);
  WriteGrid(dir, "b.grd", 10);
  Shown shown;
  shown->OpenGridFile(dir.File("a.grd"));
  shown->OpenGridFile(dir.File("b.grd"));
  ASSERT_NE(GridOfItem(*shown, 1), nullptr);
  shown->DigitizeEnd1->setEnabled(true);
  prompts.AnswerQuestion(PromptAnswer::No);
  EXPECT_FALSE(shown->close());
  EXPECT_TRUE(prompts.Saw("Still digitizing! - Do you really want to quit?"));
  EXPECT_NE(GridOfItem(*shown, 0), nullptr);
  EXPECT_NE(GridOfItem(*shown, 1), nullptr);
  EXPECT_TRUE(shown->PanelOfItem(1)->isVisible());
  prompts.AnswerQuestion(PromptAnswer::Yes);
  EXPECT_TRUE(shown->close());
  EXPECT_EQ(shown->PanelOfItem(0), nullptr);
}

TEST_F(RastelFormTest, TilesAreArrangedAndReselectingShowsTheTileWithoutReading) {
  test::TempDir dir;
  for (const char* name : {"a.grd", "b.grd", "c.grd", "d.grd", "e.grd"}) WriteGrid(dir, name, 0);
  Shown shown;
  shown->CheckBoxOneColumn->setChecked(false);
  shown->OpenGridFile(dir.File("a.grd"));
  EXPECT_EQ(shown->windowTitle().toStdString(), "Rastel " + VersionString("", 2) + " - " + dir.Path() + "/a.grd");
  shown->SelectItems({0, 1, 2, 3, 4});
  shown->FileListBox1Click();
  EXPECT_EQ(shown->GridsRead(), 5);
  const int w = shown->Panel1->width() / 3;
  const int h = shown->Panel1->height() / 2;
  EXPECT_EQ(shown->PanelOfItem(4)->geometry(), QRect(w, h, w, h));
  EXPECT_EQ(shown->windowTitle().toStdString(), "Rastel " + VersionString("", 2) + " - " + dir.Path());

  // One row: "1 C" goes off, the tiles move and nothing is read again.
  shown->CheckBoxOneColumn->setChecked(true);
  shown->CheckBoxOneRow->click();
  EXPECT_FALSE(shown->CheckBoxOneColumn->isChecked());
  EXPECT_EQ(shown->PanelOfItem(4)->geometry(), QRect(4 * (shown->Panel1->width() / 5), 0,
                                                     shown->Panel1->width() / 5, shown->Panel1->height()));
  EXPECT_EQ(shown->GridsRead(), 5);
  shown->CheckBoxOneRow->click();

  // Only the first item; the file of item 1 changes on disk; item 1 again: old cells, no read.
  shown->SelectItems({0});
  shown->FileListBox1Click();
  EXPECT_FALSE(shown->PanelOfItem(1)->isVisible());
  WriteGrid(dir, "b.grd", 100);
  shown->SelectItems({0, 1});
  shown->FileListBox1Click();
  EXPECT_TRUE(shown->PanelOfItem(1)->isVisible());
  EXPECT_EQ(GridOfItem(*shown, 1)->CellAt(0, 0), 0.0f);
  EXPECT_EQ(shown->GridsRead(), 5);

  // Another folder and back: read again, the old tiles freed.
  test::TempDir other;
  WriteGrid(other, "x.grd", 0);
  QPointer<GridTile> oldTile = shown->PanelOfItem(1);
  shown->OpenGridFile(other.File("x.grd"));
  EXPECT_TRUE(oldTile.isNull());
  EXPECT_EQ(shown->OrphanedTiles(), 0);
  shown->OpenGridFile(dir.File("b.grd"));
  ASSERT_NE(GridOfItem(*shown, 1), nullptr);
  EXPECT_EQ(GridOfItem(*shown, 1)->CellAt(0, 0), 100.0f);
}

TEST_F(RastelFormTest, ZoomScalesTheShownImagesAndExtentsFitsThemAgain) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 0);
  Shown shown;
  shown->OpenGridFile(dir.File("a.grd"));
  QLabel* view = shown->ImageOfPanel(shown->PanelOfItem(0));
  ASSERT_NE(view, nullptr);
  view->resize(100, 80);
  shown->ZoomIn1Click();
  EXPECT_EQ(view->size(), QSize(125, 100));
  shown->ZoomIn1Click();
  EXPECT_EQ(view->size(), QSize(156, 125));
  EXPECT_EQ(GridOfItem(*shown, 0)->imageWidth, 156);
  shown->ZoomImages(0.125f, true, -40, -30);
  EXPECT_EQ(view->pos(), QPoint(-40, -30));
  for (int i = 0; i < 120; ++i) shown->ZoomIn1Click();  // held keys stop at Qt's widget limit
  EXPECT_EQ(view->width(), QWIDGETSIZE_MAX);
  EXPECT_EQ(GridOfItem(*shown, 0)->imageWidth, QWIDGETSIZE_MAX);
  shown->ZoomExtents1Click();
  EXPECT_EQ(view->pos(), QPoint(0, 0));
  GridTile* tile = shown->PanelOfItem(0);
  EXPECT_TRUE(view->width() == tile->width() || view->height() == tile->height());
  // The same image painted zoomed: nothing breaks and only the tile is drawn.
  QImage shot = tile->grab().toImage();
  EXPECT_FALSE(shot.isNull());
}

TEST_F(RastelFormTest, SteppingWrapsAndKeepsOtherSelections) {
  test::TempDir dir;
  for (const char* name : {"a.grd", "b.grd", "c.grd"}) WriteGrid(dir, name, 0);
  Shown shown;
  shown->OpenGridFile(dir.File("a.grd"));
  shown->SelectItems({0, 2});
  shown->FileListBox1->selectionModel()->setCurrentIndex(shown->FileList->index(0), QItemSelectionModel::NoUpdate);
  shown->MenuPriorClick();  // from the first to the last
  EXPECT_EQ(shown->CurrentItem(), 2);
  EXPECT_EQ(shown->SelectedItems(), std::vector<int>{2});
  shown->SelectItems({1, 2});
  shown->MenuNextClick();  // from the last to the first; item 1 stays selected
  EXPECT_EQ(shown->CurrentItem(), 0);
  EXPECT_EQ(shown->SelectedItems(), (std::vector<int>{0, 1}));
}

TEST_F(RastelFormTest, IncludeErsTogglesTheMaskAndFilterDropsEmptyPatterns) {
  test::TempDir dir;
  WriteGrid(dir, "a_inv.grd", 0);
  WriteGrid(dir, "b.grd", 0);
  dir.Write("c.ers", "x");
  Shown shown;
  shown->OpenGridFile(dir.File("b.grd"));
  EXPECT_EQ(shown->FileList->Count(), 3);
  shown->IncludeERS1->trigger();
  EXPECT_EQ(shown->IncludeERS1->text(), "Exclude ERS Files");
  EXPECT_EQ(shown->FileList->Count(), 3);
  shown->IncludeERS1->trigger();
  EXPECT_EQ(shown->IncludeERS1->text(), "Include ERS Files");
  EXPECT_EQ(shown->FileList->Count(), 2);
  shown->ComboBoxFilter->setCurrentIndex(1);
  shown->Button1Click();
  ASSERT_EQ(shown->FileList->Count(), 1);
  EXPECT_EQ(shown->FileList->Text(0), "a_inv.grd");

  // The Filter group's double clicks: the fixed list, then a box where a typed mask applies.
  QTest::mouseDClick(shown->GroupBox1, Qt::LeftButton);
  EXPECT_FALSE(shown->ComboBoxFilter->isEditable());
  QTest::mouseDClick(shown->GroupBox1, Qt::LeftButton);
  ASSERT_TRUE(shown->ComboBoxFilter->isEditable());
  shown->ComboBoxFilter->setEditText("*.ERS");
  ASSERT_EQ(shown->FileList->Count(), 1);
  EXPECT_EQ(shown->FileList->Text(0), "c.ers");
}

TEST_F(RastelFormTest, DropsOpenTheFirstGridOnlyAndTabsGoToTheOverlay) {
  test::TempDir dir;
  for (const char* name : {"a.grd", "b.grd", "c.grd"}) WriteGrid(dir, name, 0);
  Shown shown;
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.File("b.grd"))),
                QUrl::fromLocalFile(QString::fromStdString(dir.File("a.grd"))),
                QUrl::fromLocalFile(QString::fromStdString(dir.File("c.grd")))});
  shown->DropMime(mime);
  EXPECT_EQ(shown->CurrentFileName, dir.File("b.grd"));
  EXPECT_EQ(shown->SelectedItems(), std::vector<int>{1});
  shown->DropFiles({dir.File("layer.TAB"), dir.File("a.grd")});
  RegWriteString("Overlay.FileName", dir.File("last.tab"), kRastelSection);
  shown->LoadRecent1->trigger();
  EXPECT_EQ(shown->OverlayFileName, dir.File("last.tab"));
  EXPECT_EQ(shown.form->overlays, (std::vector<std::string>{dir.File("layer.TAB"), dir.File("last.tab")}));
  EXPECT_EQ(shown->SelectedItems(), std::vector<int>{1});
}

TEST_F(RastelFormTest, TwoWindowsOnTwoFoldersKeepTheirOwnSameNamedGrids) {
  test::TempDir first, second;
  WriteGrid(first, "same.grd", 1);
  WriteGrid(second, "same.grd", 50);
  Shown one, two;
  one->OpenGridFile(first.File("same.grd"));
  two->OpenGridFile(second.File("same.grd"));
  one->RefreshSelection();
  two->RefreshSelection();
  EXPECT_EQ(GridOfItem(*one, 0)->CellAt(0, 0), 1.0f);
  EXPECT_EQ(GridOfItem(*two, 0)->CellAt(0, 0), 50.0f);
  EXPECT_EQ(GridOfItem(*one, 0)->fileName, first.File("same.grd"));
  EXPECT_EQ(one->ResolveInFolder("same.con"), first.File("same.con"));
  EXPECT_EQ(two->ResolveInFolder("same.con"), second.File("same.con"));
}

TEST_F(RastelFormTest, RecentListPutsTheOpenedGridFirstAndAltItemsOpenIt) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 0);
  WriteGrid(dir, "b.grd", 0);
  RegWriteString("RecentFiles", dir.File("b.grd") + "," + dir.File("gone.grd"), kRastelSection);
  Shown shown;
  prompts.AnswerText(dir.File("a.grd"));
  shown->Open1Click();
  EXPECT_EQ(RegReadString("RecentFiles", kRastelSection), dir.File("a.grd") + "," + dir.File("b.grd"));
  ASSERT_NE(shown->FirstRecentItem, nullptr);
  EXPECT_EQ(shown->FirstRecentItem->shortcut(), QKeySequence("Alt+1"));
  EXPECT_TRUE(shown->FirstRecentItem->text().endsWith("a.grd"));
}

TEST_F(RastelFormTest, ViewDirectoryAndCwdUseTheWindowsOwnFolder) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 0);
  RecordingShell shell;
  const ScopedShell scoped(shell);
  Shown shown;
  shown->OpenGridFile(dir.File("a.grd"));
  shown->FileListBox1MouseMove(0);
  EXPECT_TRUE(shown->StatusPanels[11]->text().startsWith("a.grd "));
  EXPECT_EQ(shown->StatusPanels[11]->text(), shown->FileListBox1->toolTip());
  shown->MenuViewDirectoryClick();
  shown->ButtonCWD_toClipboardClick();
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0], dir.Path() + "/");
  EXPECT_EQ(shell.clipboard, dir.Path());
  EXPECT_NE(std::filesystem::current_path().string() + "/", dir.Path() + "/");
}

TEST_F(RastelFormTest, ColourFilesComeFromTheLutFolder) {
  test::TempDir dir;
  dir.Write("b.lut", "x");
  dir.Write("a.lut", "x");
  TRastelForm::SetLutFolder(dir.Path());
  TRastelForm form(nullptr, true);
  TRastelForm::SetLutFolder("");
  ASSERT_EQ(form.ComboBoxLUT->count(), 2);
  EXPECT_EQ(form.ComboBoxLUT->itemText(0), "a");
  EXPECT_EQ(form.SelectedLutName(), "");
  form.ComboBoxLUT->setCurrentIndex(1);
  EXPECT_EQ(form.SelectedLutName(), dir.Path() + "/b.lut");
}

TEST_F(RastelFormTest, DoubleClickRebuildsTheHistogramInItsOwnPass) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 0);
  dir.Write("a.hst", test::HstBytes(0, 5, GridHistogram::kHstFileSize, 7));
  Shown shown;
  shown->OpenGridFile(dir.File("a.grd"));
  GridDataDB* grid = GridOfItem(*shown, 0);
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->histogram.loaded);
  EXPECT_EQ(grid->histogram.table[2000], 7);
  shown->FileListBox1DblClick();
  EXPECT_NE(grid->histogram.table[2000], 7);
  EXPECT_FALSE(shown->HistogramRebuildRequest);
}

TEST_F(RastelFormTest, WhileDigitisingAPassRestoresTheCleanImageAndDrawsTheLightOverlays) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 0);
  Shown shown;
  shown->OpenGridFile(dir.File("a.grd"));
  GridImages* images = ImagesOf(*GridOfItem(*shown, 0));
  ASSERT_NE(images, nullptr);
  const QImage clean = images->CleanImage();
  ASSERT_FALSE(clean.isNull());
  images->Image().fill(Qt::red);
  shown.form->digitising = true;
  shown->FileListBox1Click();
  EXPECT_EQ(images->Image(), clean);
  EXPECT_EQ(shown.form->lightOverlays, 1);
}

TEST_F(RastelFormTest, DisableDisplayHoldsTheScreenUntilAPassAfterItIsCleared) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 0);
  WriteGrid(dir, "b.grd", 0);
  Shown shown;
  shown->OpenGridFile(dir.File("a.grd"));
  shown->DisableDisplay1->trigger();
  shown->SelectItems({0, 1});
  shown->FileListBox1Click();
  EXPECT_EQ(shown->PanelOfItem(1), nullptr);
  shown->DisableDisplay1->trigger();
  ASSERT_NE(shown->PanelOfItem(1), nullptr);
  EXPECT_TRUE(shown->PanelOfItem(1)->isVisible());
}

TEST_F(RastelFormTest, StartUpArgumentsLastAndAFolder) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 0);
  WriteGrid(dir, "b.grd", 0);
  const std::vector<std::string> before = ProcessArguments();
  // The command line acts once the window is shown.
  const auto started = [](TRastelForm& form) {
    test::ShowGridWindow(form);
    return QTest::qWaitFor([&] { return !form.StartPending(); }, 5000);
  };
  {
    SetProcessArguments({"/LAST"});
    TRastelForm empty(nullptr);
    ASSERT_TRUE(started(empty));
    EXPECT_TRUE(empty.SelectedItems().empty());
    EXPECT_TRUE(empty.CurrentFileName.empty());
    RegWriteString("RecentFiles", dir.File("b.grd"), kRastelSection);
    TRastelForm last(nullptr);
    ASSERT_TRUE(started(last));
    EXPECT_EQ(last.CurrentFileName, dir.File("b.grd"));
    EXPECT_EQ(last.SelectedItems(), std::vector<int>{1});
  }
  {
    test::ForgetGridWindowSettings();
    RegWriteString("AutoLoad.IP", "False", kRastelSection);
    SetProcessArguments({dir.Path()});
    TRastelForm folder(nullptr);
    ASSERT_TRUE(started(folder));
    EXPECT_EQ(folder.ListFolder(), dir.Path() + "/");
    EXPECT_EQ(folder.SelectedItems(), std::vector<int>{0});
  }
  SetProcessArguments(before);
}

TEST_F(RastelFormTest, TheUnattendedClipRunsOncePerWindowAndItsTimerClosesIt) {
  RegWriteString("AutoRunIPCLip.IP", "TRUE", kRastelSection);
  RegWriteString("AutoLoad.IP", "True", kRastelSection);
  Shown shown;
  shown->resize(900, 600);
  shown->resize(950, 650);
  QApplication::processEvents();
  EXPECT_EQ(shown.form->clips, 1);
  EXPECT_TRUE(shown->Timer1->isActive());
  EXPECT_EQ(shown->Timer1->interval(), 1000);
  shown->Timer1Timer();
  EXPECT_FALSE(shown->isVisible());
}

TEST_F(RastelFormTest, AFocusedTextFieldKeepsItsEditingKeys) {
  test::TempDir dir;
  WriteGrid(dir, "a.grd", 0);
  WriteGrid(dir, "b.grd", 0);
  Shown shown;
  shown->OpenGridFile(dir.File("a.grd"));
  shown->activateWindow();
  shown->EditHistogramName->setFocus();
  QApplication::processEvents();
  QTest::keyClick(shown->EditHistogramName, Qt::Key_Insert);
  QTest::keyClick(shown->EditHistogramName, Qt::Key_Delete);
  EXPECT_EQ(shown->CurrentItem(), 0);
  shown->FileListBox1->setFocus();
  QApplication::processEvents();
  QTest::keyClick(shown->FileListBox1, Qt::Key_Delete);
  EXPECT_EQ(shown->CurrentItem(), 1);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
