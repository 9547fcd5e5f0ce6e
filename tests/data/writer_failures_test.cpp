// Every writer against the ways a write goes wrong: a target whose folder is a file, a target
// linked to /dev/full, a full disk; and a target that is a link, which the write goes through.
// A failed write is reported, leaves every old file of its set byte for byte as it was and no
// temporary file behind; a write through a link keeps the link and replaces the file it leads to.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/grid/grid_model.h"
#include "data/grid/grid_render.h"
#include "data/mapinfo/make_tab.h"
#include "data/mapinfo/mitab_writer.h"
#include "data/table/file_grid.h"
#include "platform/scripted_prompts.h"
#include "platform/spreadsheet.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/platform/mitab_test_support.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

namespace fs = std::filesystem;

const char* const kMga53 = "CoordSys Earth Projection 8, 116, \"m\", 135, 0, 0.9996, 500000, 10000000";

struct Outcome {
  bool ok = false;
  bool reported = false;  // a message was shown or an error returned
};

// A writer: the files of its set (endings after the base path) and a write of the set at base.
// generation changes the content, so an old set and a new one differ.
struct Writer {
  const char* name;
  std::vector<std::string> endings;
  std::function<Outcome(const std::string& base, const std::string& inputs, int generation,
                        ScriptedPrompts& prompts)>
      write;
  bool sameBytesEachTime = true;  // two writes of the same content give the same bytes
};

std::string Listed(const std::vector<std::string>& texts) {
  std::string text;
  for (const std::string& line : texts) text += line + "\n";
  return text;
}

Outcome FromPrompts(bool ok, const ScriptedPrompts& prompts) { return {ok, !prompts.Log().empty()}; }

void FillLayer(MITAB& layer, int generation) {
  layer.coordSys = kMga53;
  FieldType name;
  SetFieldName(name, "Name");
  name.typeCode = kFieldChar;
  name.width = 20;
  layer.fields = {name};
  for (int i = 0; i < 50; ++i) {
    auto polygon = std::make_unique<POLYGON>();
    polygon->AddPoint(500000 + i * 10 + generation, 7000000 + i);
    polygon->AddPoint(500005 + i * 10, 7000003 + i * generation);
    polygon->attributes = {"N" + std::to_string(i * generation)};
    layer.features.push_back(std::move(polygon));
  }
}

// A small survey table of the generation, written in inputs for the writers that read one.
std::string SurveyCsv(const std::string& inputs, int generation) {
  std::string text = "Line,X,Y\r\n";
  for (int i = 0; i < 40; ++i)
    text += "L" + std::to_string(i / 10) + "," + std::to_string(500000 + i * 10) + "," +
            std::to_string(7000000 + i * 5 * generation) + "\r\n";
  const std::string path = inputs + "/source" + std::to_string(generation) + ".csv";
  if (!fs::exists(path)) test::WriteFileBytes(path, text);
  return path;
}

// A small grid of the generation, written in inputs for the writers that read one.
std::string SurveyGrid(const std::string& inputs, int generation) {
  test::GrdFixture fixture;
  fixture.NE = 40;
  fixture.NV = 30;
  fixture.X0 = 500000 + generation;
  const std::string path = inputs + "/grid" + std::to_string(generation) + ".grd";
  if (!fs::exists(path)) test::WriteFileBytes(path, fixture.Bytes());
  return path;
}

const std::vector<Writer>& Writers() {
  static const std::vector<Writer> writers = {
      {"CsvSave", {".csv"},
       [](const std::string& base, const std::string& inputs, int generation, ScriptedPrompts& prompts) {
         FileGrid table;
         table.Load(SurveyCsv(inputs, generation));
         return FromPrompts(table.SaveCsv(base + ".csv", "", false), prompts);
       }},
      {"Xlsx", {".xlsx"},
       [](const std::string& base, const std::string& /*inputs*/, int generation, ScriptedPrompts&) {
         const std::string value = std::to_string(generation);
         const SpreadsheetResult result = WriteSpreadsheet(
             base + ".xlsx", "Sheet", 20, 2, [&](int, int) { return std::string_view(value); });
         return Outcome{result.ok, !result.error.empty()};
       },
       false},  // a workbook records when it was made
      {"WriteTab", {".tab", ".dat", ".map", ".id"},
       [](const std::string& base, const std::string& /*inputs*/, int generation, ScriptedPrompts& prompts) {
         MITAB layer;
         FillLayer(layer, generation);
         return FromPrompts(layer.WriteTab(base + ".tab"), prompts);
       }},
      {"WritePointsTab", {".tab", ".dat", ".map", ".id"},
       [](const std::string& base, const std::string& /*inputs*/, int generation, ScriptedPrompts& prompts) {
         MITAB layer;
         FillLayer(layer, generation);
         return FromPrompts(layer.WritePointsTab(base + ".tab"), prompts);
       }},
      {"SaveTabCopy", {".tab", ".dat", ".map", ".id"},
       [](const std::string& base, const std::string& /*inputs*/, int generation, ScriptedPrompts& prompts) {
         TabGrid source(test::TestDataPath("mapinfo/features_mga53.tab"), true, false, false, false, false,
                        false);
         source.colours.SetRange(0, 100.0 * generation);
         source.colours.colourColumn = 1;
         return FromPrompts(source.SaveTabCopy(base + ".tab"), prompts);
       }},
      {"MakeTabPoints", {".tab", ".dat", ".map", ".id"},
       [](const std::string& base, const std::string& inputs, int generation, ScriptedPrompts&) {
         MakeTab job;
         job.inputFile = SurveyCsv(inputs, generation);
         job.outputFile = base + ".tab";
         job.xColumn = 1;
         job.yColumn = 2;
         job.coordinateString = kMga53;
         const bool ok = job.Run();
         return Outcome{ok, job.LogText().find("Could not write") != std::string::npos};
       }},
      {"ImageAndRegistration", {"_L.bmp", "_L.bmpw", "_L.hdr", "_L.tab"},
       [](const std::string& base, const std::string& inputs, int generation, ScriptedPrompts& prompts) {
         const std::string grd = SurveyGrid(inputs, generation);
         GridDataDB grid(std::make_unique<GridImageHolder>());
         grid.SetFileName(grd);
         grid.LoadAndRender();
         grid.coordSys = kMga53;
         return FromPrompts(grid.SaveGeoreferencedImage(base + "_L.bmp"), prompts);
       }},
      {"GridSave", {".grd"},
       [](const std::string& base, const std::string& inputs, int generation, ScriptedPrompts& prompts) {
         const std::string grd = SurveyGrid(inputs, generation);
         GridDataDB grid(grd, true);
         return FromPrompts(grid.SaveGrd(base + ".grd", false, true), prompts);
       }},
  };
  return writers;
}

// Every entry of a folder (links not followed) with its bytes ("->target" for a link).
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string path = entry.path().string();
    if (entry.is_symlink())
      files[entry.path().filename()] = "->" + fs::read_symlink(entry.path()).string();
    else if (entry.is_regular_file())
      files[entry.path().filename()] = test::ReadFileBytes(path);
    else
      files[entry.path().filename()] = "<folder>";
  }
  return files;
}

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

class WriterFailures : public ::testing::TestWithParam<Writer> {
 protected:
  WriterFailures() : scoped_(prompts_) {
    // Each writer works in a folder of its own inside the test's folder; its inputs lie above.
    fs::create_directory(dir_.File("out"));
  }
  ~WriterFailures() override {
    if (mounted_) ::umount2(dir_.File("out").c_str(), MNT_DETACH);
  }
  std::string Base(const std::string& folder = "out") const { return dir_.File(folder) + "/set"; }
  Outcome Write(int generation, const std::string& folder = "out") {
    prompts_.Clear();
    return GetParam().write(Base(folder), dir_.Path(), generation, prompts_);
  }
  // Writes the second generation into out, expecting a reported failure that changes nothing
  // there: no file replaced, none added, no temporary left.
  void ExpectRefusedWithoutATrace(const std::string& folder = "out") {
    const auto before = Snapshot(dir_.File("out"));
    const Outcome outcome = Write(2, folder);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.reported);
    EXPECT_EQ(Snapshot(dir_.File("out")), before);
  }

  test::TempDir dir_;
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_;
  bool mounted_ = false;
};

TEST_P(WriterFailures, ATargetWhoseFolderIsAFileIsReported) {
  test::WriteFileBytes(dir_.File("out/plain.txt"), "text");
  ExpectRefusedWithoutATrace("out/plain.txt");
}

// Each file of the set in turn is a link to /dev/full: nothing of the set is replaced.
TEST_P(WriterFailures, AMemberLinkedToDevFullLeavesTheOldSetWhole) {
  for (const std::string& ending : GetParam().endings) {
    SCOPED_TRACE(ending);
    fs::remove_all(dir_.File("out"));
    fs::create_directory(dir_.File("out"));
    ASSERT_TRUE(Write(1).ok);
    fs::remove(Base() + ending);
    fs::create_symlink("/dev/full", Base() + ending);
    ExpectRefusedWithoutATrace();
  }
}

// A disk with no room left: a small file system of its own, filled after the old set was written.
TEST_P(WriterFailures, AFullDiskLeavesTheOldSetWhole) {
  if (::mount("tmpfs", dir_.File("out").c_str(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "no file system can be mounted here";
  mounted_ = true;
  ASSERT_TRUE(Write(1).ok);
  // Fill what is left, a piece at a time, until the disk refuses.
  {
    FILE* filler = std::fopen(dir_.File("out/filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    const std::string piece(4096, 'x');
    while (std::fwrite(piece.data(), 1, piece.size(), filler) == piece.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }
  ExpectRefusedWithoutATrace();
}

// Every file of the set is a link into another folder: the links stay and the files they lead
// to get what a write to plain files gives.
TEST_P(WriterFailures, AWriteGoesThroughLinks) {
  fs::create_directory(dir_.File("real"));
  fs::create_directory(dir_.File("plain"));
  ASSERT_TRUE(Write(1, "real").ok);
  for (const std::string& ending : GetParam().endings) fs::create_symlink(Base("real") + ending, Base() + ending);
  const auto links = Snapshot(dir_.File("out"));
  const Outcome outcome = Write(2);
  ASSERT_TRUE(outcome.ok) << Listed(prompts_.Texts());
  EXPECT_EQ(Snapshot(dir_.File("out")), links);
  ASSERT_TRUE(Write(2, "plain").ok);
  const auto real = Snapshot(dir_.File("real"));
  const auto plain = Snapshot(dir_.File("plain"));
  if (GetParam().sameBytesEachTime) {
    EXPECT_EQ(real, plain);
  } else {
    // Such a file holds the time it was written, compressed: its size may differ by a few bytes.
    ASSERT_EQ(real.size(), plain.size());
    for (const auto& [name, bytes] : real)
      EXPECT_NEAR(static_cast<double>(bytes.size()), static_cast<double>(plain.at(name).size()), 16) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterFailures, ::testing::ValuesIn(Writers()),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
