// The readers that complete TabGrid::Load: raster registrations and their repair, binary .con
// polyline files and text .ipd line files.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <vector>
#include <filesystem>

#include "data/mapinfo/tab_grid.h"
#include "platform/mitab.h"
#include "platform/scripted_prompts.h"
#include "tests/platform/mitab_test_support.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

std::unique_ptr<TabGrid> LoadLayer(const std::string& path, bool autoFix = false) {
  return std::make_unique<TabGrid>(path, true, false, false, false, autoFix, false);
}

std::string Registration(const std::string& reference) {
  return "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n\r\nDefinition Table\r\n  File \"" + reference +
         "\"\r\n  Type \"RASTER\"\r\n  (500000,7000000) (0,0) Label \"Pt 1\",\r\n"
         "  (501000,7000000) (100,0) Label \"Pt 2\",\r\n  (500000,6999000) (0,100) Label \"Pt 3\"\r\n"
         "  CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000\r\n  Units \"m\"\r\n";
}

TEST(RasterRegistration, AdapterRefusesItAndTheImageIsFound) {
  TempDir dir;
  std::filesystem::copy_file(test::TestDataPath("mapinfo/raster.tab"), dir.File("raster.tab"));
  EXPECT_EQ(mitab_c_open(dir.File("raster.tab")), nullptr);
  WriteFileBytes(dir.File("IMAGE.PNG"), "png");  // found although the letter case differs
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  const auto layer = LoadLayer(dir.File("raster.tab"));
  EXPECT_TRUE(layer->loaded);
  EXPECT_FALSE(layer->vector);
  EXPECT_FALSE(layer->rasterIsGrid);
  EXPECT_EQ(layer->imageFile.ResolvedPath, dir.File("IMAGE.PNG"));
  EXPECT_EQ(layer->miXColumn, -1);
  EXPECT_GT(layer->rowCount, 5);  // the registration's text is shown as a table
  EXPECT_TRUE(prompts.Log().empty());
}

TEST(RasterRegistration, ImageKindDecidesLoaded) {
  struct Case {
    const char* image;
    bool loaded, grid;
  };
  for (const Case& c : {Case{"a.grd", true, true}, Case{"a.tif", true, false}, Case{"a.txt", false, false}}) {
    SCOPED_TRACE(c.image);
    TempDir dir;
    WriteFileBytes(dir.File(c.image), "x");
    WriteFileBytes(dir.File("reg.tab"), Registration(c.image));
    const auto layer = LoadLayer(dir.File("reg.tab"));
    EXPECT_EQ(layer->loaded, c.loaded);
    EXPECT_EQ(layer->rasterIsGrid, c.grid);
  }
}

TEST(RasterRegistration, ReferenceForms) {
  const std::pair<const char*, const char*> cases[] = {
      {"photo.jpg", "/maps/photo.jpg"},
      {"sub\\photo.jpg", "/maps/sub/photo.jpg"},
      {"C:\\images\\photo.jpg", "C:/images/photo.jpg"},
      {"\\\\server\\share\\photo.jpg", "//server/share/photo.jpg"},
      {"/srv/photo.jpg", "/srv/photo.jpg"},
      {"a", "a"},
      {"", ""},
  };
  for (const auto& [reference, expected] : cases)
    EXPECT_EQ(RasterImagePath("/maps/", reference), expected) << reference;
}

// survey.tab names photo.jpg, which is missing; images named after the registration lie beside it.
struct RepairFixture {
  TempDir dir;
  std::string tab = dir.File("survey.tab");
  std::string original;
  explicit RepairFixture(std::initializer_list<const char*> images,
                         const std::string& reference = "photo.jpg")
      : original(Registration(reference)) {
    WriteFileBytes(tab, original);
    for (const char* image : images) WriteFileBytes(dir.File(image), "x");
  }
};

TEST(RasterRegistration, RepairAskedAndAccepted) {
  RepairFixture fixture({"survey.jpg"});
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  prompts.AnswerQuestion(PromptAnswer::Ok);
  const auto layer = LoadLayer(fixture.tab);
  ASSERT_EQ(prompts.Log().size(), 1u);
  EXPECT_EQ(prompts.Log()[0].title, "Confirm Update TAB file");
  EXPECT_EQ(prompts.Log()[0].buttons, PromptButtons::OkCancel);
  EXPECT_EQ(prompts.Log()[0].text,
            "Image reference in .TAB file is: photo.jpg\n DOES NOT EXIST!\n and may differ to the .TAB name: "
            "survey.tab\n\n Do you want to update the tab file to use: survey.jpg?");
  EXPECT_TRUE(layer->loaded);
  EXPECT_EQ(layer->imageFile.Name, "survey.jpg");
  EXPECT_EQ(ReadFileBytes(fixture.dir.File("survey.tab_bak")), fixture.original);
  EXPECT_EQ(ReadFileBytes(fixture.tab), Registration("survey.jpg"));
}

// A reference that is also text of other lines changes in its "File" line only.
TEST(RasterRegistration, RepairChangesTheFileLineOnly) {
  for (const char* reference : {"a", "m", "Pt", "0"}) {
    RepairFixture fixture({"survey.jpg"}, reference);
    ScriptedPrompts prompts;
    ScopedPrompts scoped(prompts);
    const auto layer = LoadLayer(fixture.tab, true);
    EXPECT_TRUE(layer->loaded) << reference;
    EXPECT_EQ(ReadFileBytes(fixture.tab), Registration("survey.jpg")) << reference;
    EXPECT_EQ(ReadFileBytes(fixture.dir.File("survey.tab_bak")), fixture.original) << reference;
  }
}

TEST(RasterRegistration, CancelTriesTheNextExtensionAndEndsNotLoaded) {
  RepairFixture fixture({"survey.png", "survey.bmp"});
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  const auto layer = LoadLayer(fixture.tab);  // no answers: both questions are cancelled
  ASSERT_EQ(prompts.Log().size(), 2u);
  EXPECT_TRUE(prompts.Log()[0].text.ends_with("use: survey.bmp?"));
  EXPECT_TRUE(prompts.Log()[1].text.ends_with("use: survey.png?"));
  EXPECT_FALSE(layer->loaded);
  EXPECT_EQ(ReadFileBytes(fixture.tab), fixture.original);
  EXPECT_FALSE(std::filesystem::exists(fixture.dir.File("survey.tab_bak")));

  // Cancel the first, accept the second.
  prompts.Clear();
  prompts.AnswerQuestion(PromptAnswer::Cancel);
  prompts.AnswerQuestion(PromptAnswer::Ok);
  const auto second = LoadLayer(fixture.tab);
  EXPECT_TRUE(second->loaded);
  EXPECT_EQ(second->imageFile.Name, "survey.png");
}

// Names of the files in a folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A repair whose backup or registration cannot be written says so after the user agreed, and
// leaves the registration as it was: a folder where the backup goes, a disk that is full.
TEST(RasterRegistration, ARepairThatCannotBeSavedIsReported) {
  for (const bool fullDisk : {false, true}) {
    SCOPED_TRACE(fullDisk ? "full disk" : "folder in the way");
    RepairFixture fixture({"survey.jpg"});
    if (!fullDisk) std::filesystem::create_directory(fixture.dir.File("survey.tab_bak"));
    const std::vector<std::string> before = FolderNames(fixture.dir.Path());
    const auto repair = [&] {
      ScriptedPrompts prompts;
      ScopedPrompts scoped(prompts);
      prompts.AnswerQuestion(PromptAnswer::Ok);
      const auto layer = LoadLayer(fixture.tab);
      const bool reported = prompts.Log().size() == 2 && prompts.Log()[1].text.find("was not repaired") !=
                                                             std::string::npos;
      return reported && !layer->loaded ? 0 : 1;
    };
    EXPECT_EQ(fullDisk ? test::RunWithFileSizeLimit(64, repair) : repair(), 0);
    EXPECT_EQ(ReadFileBytes(fixture.tab), fixture.original);
    EXPECT_EQ(FolderNames(fixture.dir.Path()), before);
  }
}

TEST(RasterRegistration, AutoFixAsksNothingAndTakesTheFirstCandidate) {
  RepairFixture fixture({"survey.gif", "survey.bmp"});
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  const auto layer = LoadLayer(fixture.tab, true);
  EXPECT_TRUE(prompts.Log().empty());
  EXPECT_TRUE(layer->loaded);
  EXPECT_EQ(layer->imageFile.Name, "survey.bmp");
  EXPECT_EQ(ReadFileBytes(fixture.tab), Registration("survey.bmp"));
}

TEST(RasterRegistration, NoCandidateLeavesTheTableNotLoaded) {
  RepairFixture fixture({});
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  const auto layer = LoadLayer(fixture.tab, true);
  EXPECT_FALSE(layer->loaded);
  EXPECT_EQ(layer->Cell(0, 5), "File");
  EXPECT_TRUE(prompts.Log().empty());
}

// A .tab that is neither a readable vector table nor names an image: nothing is offered, nothing
// is written.
TEST(RasterRegistration, NoImageLineOffersNoRepair) {
  TempDir dir;
  WriteFileBytes(dir.File("broken.tab"), "!table\r\n!version 300\r\nDefinition Table\r\n");
  WriteFileBytes(dir.File("broken.png"), "x");
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  prompts.AnswerQuestion(PromptAnswer::Ok);
  const auto layer = LoadLayer(dir.File("broken.tab"));
  EXPECT_FALSE(layer->loaded);
  EXPECT_TRUE(prompts.Log().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.File("broken.tab_bak")));
}

// ---- .con files ----

void PutInt(std::string& bytes, std::int32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
}
void PutFloat(std::string& bytes, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutInt(bytes, static_cast<std::int32_t>(bits));
}

std::string ConHeader() {
  std::string bytes;
  for (int v : {22, 0, 0, 0}) PutInt(bytes, v);
  bytes.append(18, '\0');
  for (float v : {100.0f, 300.0f, 1000.0f, 1200.0f}) PutFloat(bytes, v);
  bytes.append(12, '\0');
  return bytes;
}

void PutRecord(std::string& bytes, const std::vector<std::pair<float, float>>& vertices) {
  PutInt(bytes, static_cast<std::int32_t>(vertices.size()));
  bytes.append(22, '\x7');
  for (const auto& [x, y] : vertices) {
    PutFloat(bytes, x);
    PutFloat(bytes, y);
    PutFloat(bytes, 55.0f);
  }
  bytes.append(12, '\x7');
}

std::string TwoRecordCon() {
  std::string bytes = ConHeader();
  PutRecord(bytes, {{100, 1000}, {150.5f, 1100}, {200, 1050}});
  PutRecord(bytes, {{250, 1200}, {300, 1150}});
  return bytes;
}

TEST(ConFile, RecordsBecomeNumberedFeatures) {
  for (const bool terminated : {true, false}) {
    SCOPED_TRACE(terminated);
    TempDir dir;
    std::string bytes = TwoRecordCon();
    if (terminated) PutRecord(bytes, {{1, 1}});  // a one-vertex record ends the list
    WriteFileBytes(dir.File("lines.CON"), bytes);
    const auto layer = LoadLayer(dir.File("lines.CON"));
    EXPECT_TRUE(layer->loaded);
    EXPECT_TRUE(layer->vector);
    EXPECT_TRUE(layer->storedFeatures);
    ASSERT_EQ(layer->features.size(), 2u);
    EXPECT_EQ(layer->features[0]->attributes, std::vector<std::string>{"1"});
    EXPECT_EQ(layer->features[1]->attributes, std::vector<std::string>{"2"});
    EXPECT_EQ(layer->features[0]->points, (FPOINTS{{100, 1000}, {150.5, 1100}, {200, 1050}}));
    EXPECT_EQ(layer->features[1]->Count(), 2);
    EXPECT_EQ(layer->dataExtents[0].min, 100);
    EXPECT_EQ(layer->dataExtents[0].max, 300);
    EXPECT_EQ(layer->dataExtents[1].min, 1000);
    EXPECT_EQ(layer->dataExtents[1].max, 1200);

    // Loaded into a layer that held a table, the table goes.
    TabGrid reused(test::TestDataPath("mapinfo/lines_lonlat.tab"), true, false, false, false, false, false);
    reused.Load(dir.File("lines.CON"), false);
    EXPECT_EQ(reused.features.size(), 2u);
    EXPECT_EQ(reused.rowCount, 0);
    EXPECT_EQ(reused.rawLines.Size(), 0);
  }
}

TEST(ConFile, DamagedFilesArePlainTablesNotLoaded) {
  std::string hostile = ConHeader();
  PutInt(hostile, 0x7FFFFFFF);  // a count far beyond the file
  hostile.append(40, '\0');
  std::string negative = ConHeader();
  PutInt(negative, -5);
  std::string badId = TwoRecordCon();
  badId[0] = 21;
  const std::string full = TwoRecordCon();
  const std::pair<const char*, std::string> cases[] = {
      {"truncated in a record", full.substr(0, full.size() - 30)},
      {"shorter than the header", full.substr(0, 40)},
      {"hostile count", hostile},
      {"negative count", negative},
      {"wrong identification", badId},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    TempDir dir;
    WriteFileBytes(dir.File("bad.con"), bytes);
    const auto layer = LoadLayer(dir.File("bad.con"));
    EXPECT_FALSE(layer->loaded);
    EXPECT_FALSE(layer->vector);
    EXPECT_TRUE(layer->features.empty());
    EXPECT_EQ(layer->miXColumn, -1);
  }
}

// ---- .ipd files ----

TEST(IpdFile, NumericRowsFromRowFourArePoints) {
  TempDir dir;
  WriteFileBytes(dir.File("line.ipd"),
                 "IPD line file\r\nLine 7\r\nx,y\r\nunits m\r\n100,200\r\nnote here\r\n101.25,201\r\n,\r\n"
                 "102.5,199.5\r\n");
  const auto layer = LoadLayer(dir.File("line.ipd"));
  EXPECT_TRUE(layer->loaded);
  EXPECT_TRUE(layer->vector);
  EXPECT_TRUE(layer->storedFeatures);
  ASSERT_EQ(layer->features.size(), 3u);
  EXPECT_EQ(layer->features[1]->points, (FPOINTS{{101.25, 201}}));
  EXPECT_TRUE(layer->features[0]->attributes.empty());
  EXPECT_EQ(layer->dataExtents[0].min, 100);
  EXPECT_EQ(layer->dataExtents[0].max, 102.5);
  EXPECT_EQ(layer->dataExtents[1].min, 199.5);
  EXPECT_EQ(layer->dataExtents[1].max, 201);
  EXPECT_EQ(layer->rowCount, 9);  // the file is the table as well
  EXPECT_EQ(layer->Cell(0, 5), "note");

  // With the table's own split rule not the default, the points are still read by it.
  TabGrid tabbed(dir.File("line.ipd"), true, false, true, false, false, false);
  EXPECT_EQ(tabbed.features.size(), 3u);
  EXPECT_EQ(tabbed.Cell(0, 4), "100,200");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
