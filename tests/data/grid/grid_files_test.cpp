#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <limits>

#include "data/grid/grid_model.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::Get;
using test::CopyGridFixtures;
using test::GrdFixture;
using test::HstBytes;
using test::Put;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

class GridFiles : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // Starts a new prompt log.
  void Fresh() {
    scoped_.reset();
    prompts_ = std::make_unique<ScriptedPrompts>();
    scoped_ = std::make_unique<ScopedPrompts>(*prompts_);
  }
  ScriptedPrompts& P() { return *prompts_; }
  TempDir dir;

 private:
  std::unique_ptr<ScriptedPrompts> prompts_;
  std::unique_ptr<ScopedPrompts> scoped_;
};

TEST_F(GridFiles, GrdRoundTripKeepsHeaderCellsAndReservedBytes) {
  GrdFixture fixture;
  std::string bytes = fixture.Bytes();
  bytes[100] = 'L';  // inside the label of the reserved block
  WriteFileBytes(dir.File("in.grd"), bytes);
  GridDataDB grid(dir.File("in.grd"), true);
  ASSERT_TRUE(grid.loaded);
  EXPECT_EQ(grid.header.NE, 3);
  EXPECT_EQ(grid.header.Y0, 7000000);
  EXPECT_EQ(grid.CellAt(2, 1), 5.0f);
  EXPECT_EQ(grid.calcMin, 0.0f);  // IZMIN equal to IZMAX: the range comes from the cells
  EXPECT_EQ(grid.calcMax, 5.0f);

  ASSERT_TRUE(grid.SaveGrd(dir.File("out.grd"), false, false));
  const std::string written = ReadFileBytes(dir.File("out.grd"));
  ASSERT_EQ(written.size(), 512u + 4 * 6);
  EXPECT_EQ(written.substr(0, 160), bytes.substr(0, 160));
  EXPECT_EQ(Get<float>(written, 160), 0.0f);
  EXPECT_EQ(Get<float>(written, 164), 5.0f);
  EXPECT_EQ(written.substr(168, 344), std::string(344, '\0'));
  EXPECT_EQ(written.substr(512), bytes.substr(512));
  EXPECT_TRUE(P().Log().empty());
}

TEST_F(GridFiles, StoredRangeReplacesTheCalculatedOne) {
  GrdFixture fixture;
  fixture.IZMIN = 5;
  fixture.IZMAX = 50;
  WriteFileBytes(dir.File("r.grd"), fixture.Bytes());
  GridDataDB grid(dir.File("r.grd"), true);
  ASSERT_TRUE(grid.loaded);
  EXPECT_EQ(grid.calcMin, 5.0f);
  EXPECT_EQ(grid.calcMax, 50.0f);
  EXPECT_EQ(grid.displayMin, 0.0f);
  EXPECT_EQ(grid.displayMax, 5.0f);
}

TEST_F(GridFiles, PixelsPerCellFollowTheGridSize) {
  const struct {
    int NE, NV, pixels, width, height;
  } cases[] = {{150, 120, 4, 600, 480}, {800, 300, 2, 1600, 600}, {1000, 10, 1, 1000, 10}};
  for (const auto& c : cases) {
    GrdFixture fixture;
    fixture.NE = c.NE;
    fixture.NV = c.NV;
    WriteFileBytes(dir.File("p.grd"), fixture.Bytes());
    GridDataDB grid(dir.File("p.grd"), true);
    ASSERT_TRUE(grid.loaded) << c.NE;
    EXPECT_EQ(grid.pixelsPerCell, c.pixels) << c.NE;
    EXPECT_EQ(grid.imageWidth, c.width) << c.NE;
    EXPECT_EQ(grid.imageHeight, c.height) << c.NE;
  }
}

TEST_F(GridFiles, BadGrdFilesAreRefusedWithAMessage) {
  GrdFixture huge;
  huge.NE = 200000;
  huge.NV = 200000;
  huge.cells = {1, 2, 3};
  GrdFixture overflow;
  overflow.NE = overflow.NV = 0x7fffffff;
  overflow.cells = {1, 2, 3};
  GrdFixture negative;
  negative.NE = -3;
  negative.cells = {1, 2, 3};
  std::string shortFile = GrdFixture().Bytes();
  shortFile.pop_back();
  std::string surfer = GrdFixture().Bytes();
  std::memcpy(surfer.data(), "DSBB", 4);
  GrdFixture doubles;  // 8-byte cells: read as floats they would be 0, 1.875, ...
  doubles.ES = 8;
  doubles.cells.assign(12, 1.0f);
  GrdFixture integers;
  integers.SF = 1;
  const struct {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {{"huge.grd", huge.Bytes(), "size"},
               {"overflow.grd", overflow.Bytes(), "size"},
               {"negative.grd", negative.Bytes(), "size"},
               {"short.grd", shortFile, "size"},
               {"header.grd", std::string(100, '\1'), "incomplete"},
               {"surfer.grd", surfer, "not a supported grid"},
               {"doubles.grd", doubles.Bytes(), "not 4-byte floats (cell size 8"},
               {"integers.grd", integers.Bytes(), "not 4-byte floats (cell size 4, data type 1)"}};
  for (const auto& c : cases) {
    Fresh();
    WriteFileBytes(dir.File(c.name), c.bytes);
    GridDataDB grid(dir.File(c.name), true);
    EXPECT_FALSE(grid.loaded) << c.name;
    EXPECT_TRUE(grid.cells.empty()) << c.name;
    EXPECT_TRUE(P().Saw(c.says)) << c.name;
  }
}

TEST_F(GridFiles, ExtensionsIgnoreCaseAndMissingFilesAreQuiet) {
  WriteFileBytes(dir.File("mag.GRD"), GrdFixture().Bytes());
  GridDataDB upper(dir.File("mag.GRD"), true);
  EXPECT_TRUE(upper.loaded);
  GridDataDB lookedUp(dir.File("mag.grd"), true);  // found ignoring case
  EXPECT_TRUE(lookedUp.loaded);
  GridDataDB missing(dir.File("none.grd"), true);
  EXPECT_FALSE(missing.loaded);
  GridDataDB other(dir.File("mag.txt"), true);
  EXPECT_FALSE(other.loaded);
  EXPECT_TRUE(P().Log().empty());
}

// The lines of an XYZ text as east, north and value, read by a plain split at sep, in the order
// of GDAL's XYZ driver (rows from the north, east along a row); lines holding the value skip and
// a first line that is no number are left out.
struct XyzPoint {
  double east = 0, north = 0;
  float value = 0;
};
std::vector<XyzPoint> ReadXyz(const std::string& text, char sep, double skip) {
  std::vector<XyzPoint> points;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    double numbers[3] = {};
    const char* at = line.data();
    const char* stop = line.data() + line.size();
    bool whole = true;
    for (double& number : numbers) {
      while (at < stop && *at == ' ' && sep != ' ') ++at;
      const auto read = std::from_chars(at, stop, number);
      whole = whole && read.ec == std::errc();
      at = read.ptr < stop && *read.ptr == sep ? read.ptr + 1 : read.ptr;
    }
    if (whole && numbers[2] != skip)
      points.push_back({numbers[0], numbers[1], static_cast<float>(numbers[2])});
  }
  std::stable_sort(points.begin(), points.end(), [](const XyzPoint& a, const XyzPoint& b) {
    return a.north != b.north ? a.north > b.north : a.east < b.east;
  });
  return points;
}

TEST_F(GridFiles, XyzPutsEveryCellOnGdalsCellCentreWithItsValue) {
  // Real magnetics: warped to WGS 84 in cells of 1/30 degree, and on NAD83 / Conus Albers (1 km
  // cells) with the origin moved by a fraction of a metre. Both hold null cells (-999999).
  CopyGridFixtures(dir, {"mag_aligned_crop.ers", "mag_aligned_crop"});
  std::string header = ReadFileBytes(dir.File("mag_aligned_crop.ers"));
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"= 470955", "= 470955.37"},
                                 {"= 1588285", "= 1588285.61"}}) {
    ASSERT_NE(header.find(from), std::string::npos);
    header.replace(header.find(from), from.size(), to);
  }
  WriteFileBytes(dir.File("shifted.ers"), header);
  std::filesystem::copy_file(dir.File("mag_aligned_crop"), dir.File("shifted"));
  struct Case {
    std::string path;
    double tolerance;  // a thousandth of a cell; the moved origin's centimetres exactly
  } cases[] = {{CopyGridFixtures(dir, {"mag_lonlat.ers", "mag_lonlat"}), 1.0 / 30 / 1000},
               {dir.File("shifted.ers"), 1e-6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    GridDataDB grid(c.path, true);
    ASSERT_TRUE(grid.loaded);
    ASSERT_TRUE(grid.SaveXyz(""));
    const std::string ours = ReadFileBytes(c.path + ".xyz");
    int exitCode = -1;
    test::RunCommand("gdal_translate -q -of XYZ '" + c.path + "' '" + dir.File("gdal.xyz") + "'", &exitCode);
    ASSERT_EQ(exitCode, 0);
    const std::vector<XyzPoint> theirs = ReadXyz(ReadFileBytes(dir.File("gdal.xyz")), ' ', -999999);
    const std::vector<XyzPoint> written = ReadXyz(ours, ',', -999999);
    EXPECT_EQ(ours.substr(0, ours.find('\r')), "East,North," + grid.file.BaseName);
    ASSERT_GT(theirs.size(), 500u);
    ASSERT_EQ(written.size(), theirs.size());
    for (std::size_t i = 0; i < theirs.size(); ++i) {
      EXPECT_NEAR(written[i].east, theirs[i].east, c.tolerance) << i;
      EXPECT_NEAR(written[i].north, theirs[i].north, c.tolerance) << i;
      EXPECT_EQ(written[i].value, theirs[i].value) << i;
    }
  }
}

std::string DbfBytes(std::uint16_t NE, std::uint16_t NV, float IZMIN, float IZMAX);

TEST_F(GridFiles, ACellSizeThatIsNoPositiveNormalNumberIsRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double DE, DV;
  } bad[] = {{0, 20}, {-10, 20}, {5e-324, 20}, {inf, 20}, {nan, 20}, {10, 0}, {10, -20}, {10, 1e-310}};
  for (const auto& c : bad) {
    Fresh();
    GrdFixture fixture;
    fixture.DE = c.DE;
    fixture.DV = c.DV;
    WriteFileBytes(dir.File("c.grd"), fixture.Bytes());
    GridDataDB grid(dir.File("c.grd"), true);
    EXPECT_FALSE(grid.loaded) << c.DE << " " << c.DV;
    ASSERT_EQ(P().Log().size(), 1u) << c.DE << " " << c.DV;
    EXPECT_NE(P().Log()[0].text.find("is not a positive number"), std::string::npos) << P().Log()[0].text;
  }
  // A float cell size read from a custom grid is checked as a float: 1e-40 is subnormal there.
  for (const float size : {0.0f, 1e-40f, -5.0f}) {
    Fresh();
    std::string bytes = DbfBytes(3, 2, 0, 0);
    Put(bytes, 40, size);
    WriteFileBytes(dir.File("c.dbf"), bytes);
    EXPECT_FALSE(GridDataDB(dir.File("c.dbf"), true).loaded) << size;
    EXPECT_TRUE(P().Saw("is not a positive number")) << size;
  }
  // An .ers header may leave its cell size out (one unit) but not give zero.
  for (const char* cellInfo : {"", "\t\tCellInfo Begin\n\t\t\tXdimension = 0\n\t\t\tYdimension = 5\n\t\tCellInfo End\n"}) {
    Fresh();
    WriteFileBytes(dir.File("e.ers"), std::string("DatasetHeader Begin\n\tByteOrder = LSBFirst\n\tRasterInfo Begin\n"
                                                  "\t\tCellType = IEEE4ByteReal\n\t\tNrOfLines = 1\n"
                                                  "\t\tNrOfCellsPerLine = 2\n") +
                                          cellInfo + "\tRasterInfo End\nDatasetHeader End\n");
    WriteFileBytes(dir.File("e"), std::string(8, '\0'));
    GridDataDB ers(dir.File("e.ers"), true);
    EXPECT_EQ(ers.loaded, *cellInfo == '\0');
    if (ers.loaded) EXPECT_EQ(ers.header.DE, 1);
    EXPECT_EQ(P().Saw("is not a positive number"), !ers.loaded);
  }
}

TEST_F(GridFiles, NorthFirstGridIsStoredSouthFirst) {
  GrdFixture fixture;
  fixture.KX = -2;
  fixture.DV = -20;
  fixture.Y0 = 7000040;  // northern row; rows at 7000040, 7000020
  fixture.cells = {10, 11, 12, 0, 1, 2};
  WriteFileBytes(dir.File("n.grd"), fixture.Bytes());
  GridDataDB grid(dir.File("n.grd"), true);
  ASSERT_TRUE(grid.loaded);
  EXPECT_EQ(grid.header.KX, 1);
  EXPECT_EQ(grid.header.DV, 20);
  EXPECT_EQ(grid.header.Y0, 7000020);
  EXPECT_EQ(grid.CellAt(0, 0), 0.0f);
  EXPECT_EQ(grid.SampleAt(500000, 7000040), 10.0f);
  EXPECT_EQ(grid.SampleAt(500020, 7000020), 2.0f);
}

TEST_F(GridFiles, InteractiveSaveChecks) {
  WriteFileBytes(dir.File("own.grd"), GrdFixture().Bytes());
  GridDataDB grid(dir.File("own.grd"), true);
  ASSERT_TRUE(grid.loaded);

  EXPECT_TRUE(grid.SaveGrd(dir.File("out"), true, false));
  EXPECT_TRUE(std::filesystem::exists(dir.File("out.grd")));

  EXPECT_FALSE(grid.SaveGrd(dir.File("own.grd"), true, false));
  EXPECT_TRUE(P().Saw("Can't overwrite original grid file!"));

  P().AnswerQuestion(PromptAnswer::No);
  EXPECT_FALSE(grid.SaveGrd(dir.File("out.grd"), true, false));
  EXPECT_TRUE(P().Saw("Overwrite File: " + dir.File("out.grd")));
  EXPECT_TRUE(P().Saw("Nothing Done!"));

  P().AnswerQuestion(PromptAnswer::Yes);
  EXPECT_TRUE(grid.SaveGrd(dir.File("out.grd"), true, false));
  Fresh();
  EXPECT_TRUE(grid.SaveGrd(dir.File("own.grd"), true, true));
  EXPECT_TRUE(grid.SaveGrd(dir.File("own.grd"), false, false));
  EXPECT_TRUE(P().Log().empty());
  EXPECT_EQ(ReadFileBytes(dir.File("own.grd")).size(), 512u + 24);

  // A folder that does not exist: no temporary file can be made, and the message says where.
  EXPECT_FALSE(grid.SaveGrd(dir.File("missing/x.grd"), false, false));
  ASSERT_FALSE(P().Log().empty());
  EXPECT_EQ(P().Log().back().title, "File Error");
  EXPECT_NE(P().Log().back().text.find("Cannot write " + dir.File("missing/x.grd")), std::string::npos);
  GridDataDB notLoaded("", false);
  EXPECT_FALSE(notLoaded.SaveGrd(dir.File("n.grd"), false, false));
  EXPECT_FALSE(std::filesystem::exists(dir.File("n.grd")));
}

TEST_F(GridFiles, ToolOutputIsSavedWithItsOwnRangeAndFloatCodes) {
  WriteFileBytes(dir.File("src.grd"), GrdFixture().Bytes());
  GridDataDB source(dir.File("src.grd"), true);
  ASSERT_TRUE(source.loaded);
  source.header.ES = 1;  // as the .ers and .dbf readers leave it
  source.header.SF = 0;
  GridDataDB result("", false);
  ASSERT_TRUE(result.MakeEmptyLike(source));
  result.cells[1] = -3;
  result.cells[4] = 17;
  ASSERT_TRUE(result.SaveGrd(dir.File("result.grd"), false, false));
  const std::string bytes = ReadFileBytes(dir.File("result.grd"));
  EXPECT_EQ(Get<std::int32_t>(bytes, 0), 4);
  EXPECT_EQ(Get<std::int32_t>(bytes, 4), 2);
  EXPECT_EQ(Get<float>(bytes, 160), -3.0f);
  EXPECT_EQ(Get<float>(bytes, 164), 17.0f);
  EXPECT_EQ(Get<double>(bytes, 60), 0.0);
  EXPECT_EQ(Get<double>(bytes, 68), 1.0);  // MakeEmptyLike leaves the reserved block zero
}

TEST_F(GridFiles, CopyReadsTheSourceFileAgain) {
  WriteFileBytes(dir.File("c.grd"), GrdFixture().Bytes());
  GridDataDB source(dir.File("c.grd"), true);
  source.invertColour = true;
  source.cells[0] = 99;  // not in the file
  GridDataDB copy(source);
  EXPECT_TRUE(copy.loaded);
  EXPECT_TRUE(copy.invertColour);
  EXPECT_EQ(copy.CellAt(0, 0), 0.0f);
  EXPECT_EQ(copy.fileName, source.fileName);
}

TEST_F(GridFiles, XyzListsCellsWithValues) {
  GrdFixture fixture;
  fixture.NE = 2;
  fixture.NV = 2;
  fixture.X0 = 5;
  fixture.Y0 = 12;
  fixture.DE = 500000 - 5;
  fixture.DV = 7000000 - 12;
  fixture.cells = {1.5f, -1e32f, 0.25f, 12.3456f};
  WriteFileBytes(dir.File("mag.grd"), fixture.Bytes());
  GridDataDB grid(dir.File("mag.grd"), true);
  ASSERT_TRUE(grid.SaveXyz(""));
  EXPECT_EQ(ReadFileBytes(dir.File("mag.grd.xyz")),
            "East,North,mag\r\n"
            "   5.0,   12.0,1.5\r\n"
            "   5.0,7000000.0,0.25\r\n"
            "500000.0,7000000.0,12.3456\r\n");

  EXPECT_TRUE(grid.SaveXyz(dir.File("named")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("named.xyz")));
  EXPECT_FALSE(grid.SaveXyz(dir.File("missing/out.xyz")));
  EXPECT_TRUE(P().Saw("missing/out.xyz"));

  grid.SetFileName(dir.File("own.xyz"));
  Fresh();
  EXPECT_FALSE(grid.SaveXyz(""));
  EXPECT_TRUE(P().Saw("Can't overwrite original grid file!"));
  GridDataDB notLoaded(dir.File("mag.grd"), false);
  EXPECT_FALSE(notLoaded.SaveXyz(dir.File("x.xyz")));
}

std::string DbfBytes(std::uint16_t NE, std::uint16_t NV, float IZMIN, float IZMAX) {
  std::string bytes(64, '\0');
  Put(bytes, 32, 100.0f);
  Put(bytes, 36, 200.0f);
  Put(bytes, 40, 5.0f);
  Put(bytes, 44, 5.0f);
  Put(bytes, 48, NE);
  Put(bytes, 50, NV);
  Put(bytes, 52, IZMAX);
  Put(bytes, 60, IZMIN);
  for (int i = 0; i < NE * NV; ++i) {
    const float value = static_cast<float>(i) + 0.5f;
    bytes.append(reinterpret_cast<const char*>(&value), 4);
  }
  return bytes;
}

TEST_F(GridFiles, CustomGridLoadsFromByte64) {
  WriteFileBytes(dir.File("a.dbf"), DbfBytes(3, 2, -1, 9));
  GridDataDB grid(dir.File("a.dbf"), true);
  ASSERT_TRUE(grid.loaded);
  EXPECT_EQ(grid.header.NE, 3);
  EXPECT_EQ(grid.header.X0, 100);
  EXPECT_EQ(grid.header.DV, 5);
  EXPECT_EQ(grid.header.ES, 1);
  EXPECT_EQ(grid.CellAt(0, 0), 0.5f);
  EXPECT_EQ(grid.CellAt(2, 1), 5.5f);
  EXPECT_EQ(grid.calcMin, -1.0f);
  EXPECT_EQ(grid.calcMax, 9.0f);
  EXPECT_EQ(grid.imageRanges.minEast, 97.5);

  std::string shortFile = DbfBytes(3, 2, 0, 0);
  shortFile.resize(shortFile.size() - 1);
  WriteFileBytes(dir.File("b.dbf"), shortFile);
  GridDataDB refused(dir.File("b.dbf"), true);
  EXPECT_FALSE(refused.loaded);
  EXPECT_TRUE(P().Saw("size"));
}

TEST_F(GridFiles, HistogramFileIsFoundBesideTheGrid) {
  std::filesystem::create_directories(dir.File("Data.GRD"));
  WriteFileBytes(dir.File("mag.grd"), "x");
  WriteFileBytes(dir.File("MAG.HST"), HstBytes(1, 2));
  WriteFileBytes(dir.File("Data.GRD/mag.ers"), "x");
  WriteFileBytes(dir.File("Data.hst"), HstBytes(3, 4));

  GridHistogram beside;
  ASSERT_TRUE(beside.LoadHst(dir.File("none.hst"), dir.File("mag.grd")));
  EXPECT_EQ(beside.fileName, dir.File("MAG.HST"));
  EXPECT_EQ(beside.min, 1.0f);
  EXPECT_EQ(beside.table[4095], 4095);
  EXPECT_TRUE(beside.readFromFile);
  EXPECT_TRUE(beside.LoadHst("", ""));  // already loaded

  GridHistogram firstGrd;
  ASSERT_TRUE(firstGrd.LoadHst(dir.File("none.hst"), dir.File("Data.GRD/mag.ers")));
  EXPECT_EQ(firstGrd.min, 3.0f);

  GridDataDB grid(dir.File("mag.grd"), false);
  EXPECT_TRUE(grid.LoadHistogramFile(""));
  EXPECT_EQ(grid.histogram.max, 2.0f);
}

TEST_F(GridFiles, ShortHistogramFileIsNotLoaded) {
  WriteFileBytes(dir.File("short.hst"), HstBytes(1, 2, 10));
  GridHistogram histogram;
  histogram.table[7] = 70;
  EXPECT_FALSE(histogram.LoadHst(dir.File("short.hst"), ""));
  EXPECT_FALSE(histogram.loaded);
  EXPECT_EQ(histogram.table[7], 70);
  EXPECT_EQ(histogram.min, 1e32f);
  EXPECT_FALSE(histogram.LoadHst(dir.File("none.hst"), dir.File("none.grd")));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
