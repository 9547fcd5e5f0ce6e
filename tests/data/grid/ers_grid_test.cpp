// .ers grids made by GDAL from generated GeoTIFFs, read by GDAL as the independent reference.
#include <cpl_conv.h>
#include <gdal.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "data/grid/grid_model.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

constexpr int kColumns = 7;
constexpr int kLines = 5;

struct ErsCase {
  const char* name;
  GDALDataType type;
  int bands;
  double cellX, cellY;
  bool msbFirst;                        // rewrite the file as big-endian
  double registrationX, registrationY;  // registration cell added to the header
  double noData = -99;
};

// Values that differ per cell and band and fit every type used; cell 3 holds the no-data value.
double SourceValue(const ErsCase& c, int band, int column, int line) {
  if (band == 1 && column == 3 && line == 0) return c.noData;
  return band * 100 + line * 10 + column + (band == 1 ? 0.25 : 0);
}

// A GeoTIFF of the case, copied to .ers by GDAL's ERS driver.
void MakeErs(const ErsCase& c, const std::string& tiff, const std::string& ers) {
  GDALAllRegister();
  GDALDatasetH source =
      GDALCreate(GDALGetDriverByName("GTiff"), tiff.c_str(), kColumns, kLines, c.bands, c.type, nullptr);
  ASSERT_NE(source, nullptr);
  double transform[6] = {500000, c.cellX, 0, 7000000, 0, -c.cellY};
  GDALSetGeoTransform(source, transform);
  for (int band = 1; band <= c.bands; ++band) {
    std::vector<double> values;
    for (int line = 0; line < kLines; ++line)
      for (int column = 0; column < kColumns; ++column) values.push_back(SourceValue(c, band, column, line));
    GDALRasterBandH handle = GDALGetRasterBand(source, band);
    if (band == 1) GDALSetRasterNoDataValue(handle, c.noData);
    ASSERT_EQ(GDALRasterIO(handle, GF_Write, 0, 0, kColumns, kLines, values.data(), kColumns, kLines,
                           GDT_Float64, 0, 0),
              CE_None);
  }
  GDALDatasetH copy =
      GDALCreateCopy(GDALGetDriverByName("ERS"), ers.c_str(), source, FALSE, nullptr, nullptr, nullptr);
  ASSERT_NE(copy, nullptr);
  GDALClose(copy);
  GDALClose(source);
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// Turns GDAL's little-endian file into a big-endian one and adds a registration cell.
void EditErs(const ErsCase& c, const std::string& ers, const std::string& data) {
  std::string header = ReadFileBytes(ers);
  if (c.msbFirst) {
    Replace(header, "LSBFirst", "MSBFirst");
    std::string bytes = ReadFileBytes(data);
    const int size = GDALGetDataTypeSizeBytes(c.type);
    for (std::size_t i = 0; i + size <= bytes.size(); i += size)
      std::reverse(bytes.begin() + i, bytes.begin() + i + size);
    WriteFileBytes(data, bytes);
  }
  if (c.registrationX != 0 || c.registrationY != 0) {
    char lines[200];
    std::snprintf(lines, sizeof lines, "\t\tRegistrationCellX\t= %g\n\t\tRegistrationCellY\t= %g\n",
                  c.registrationX, c.registrationY);
    Replace(header, "\tRasterInfo End", lines + std::string("\tRasterInfo End"));
  }
  WriteFileBytes(ers, header);
}

struct Reference {
  std::vector<double> band1;  // line 0 first (northern)
  double transform[6];
  double noData;
};

Reference ReadWithGdal(const std::string& ers) {
  Reference reference{};
  GDALDatasetH dataset = GDALOpen(ers.c_str(), GA_ReadOnly);
  EXPECT_NE(dataset, nullptr);
  if (!dataset) return reference;
  GDALGetGeoTransform(dataset, reference.transform);
  GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
  reference.noData = GDALGetRasterNoDataValue(band, nullptr);
  reference.band1.resize(kColumns * kLines);
  EXPECT_EQ(GDALRasterIO(band, GF_Read, 0, 0, kColumns, kLines, reference.band1.data(), kColumns, kLines,
                         GDT_Float64, 0, 0),
            CE_None);
  GDALClose(dataset);
  return reference;
}

class ErsGrid : public ::testing::TestWithParam<ErsCase> {};

TEST_P(ErsGrid, CellsAndCentresMatchGdal) {
  const ErsCase& c = GetParam();
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  TempDir dir;
  const std::string ers = dir.File("grid.ers");
  MakeErs(c, dir.File("source.tif"), ers);
  EditErs(c, ers, dir.File("grid"));
  const Reference reference = ReadWithGdal(ers);
  ASSERT_EQ(reference.band1[3], c.noData);

  GridDataDB grid(ers, true);
  ASSERT_TRUE(grid.loaded) << c.name;
  EXPECT_TRUE(prompts.Log().empty());
  ASSERT_EQ(grid.header.NE, kColumns);
  ASSERT_EQ(grid.header.NV, kLines);
  EXPECT_EQ(grid.header.KX, 1);
  EXPECT_EQ(grid.nullValue, static_cast<float>(reference.noData));
  const double* t = reference.transform;
  for (int line = 0; line < kLines; ++line) {
    const int row = kLines - 1 - line;
    EXPECT_NEAR(grid.RowToNorthing(row), t[3] + (line + 0.5) * t[5], 1e-6) << c.name << " line " << line;
    for (int column = 0; column < kColumns; ++column)
      EXPECT_EQ(grid.CellAt(column, row), static_cast<float>(reference.band1[line * kColumns + column]))
          << c.name << " " << column << "," << line;
  }
  for (int column = 0; column < kColumns; ++column)
    EXPECT_NEAR(grid.ColumnToEasting(column), t[0] + (column + 0.5) * t[1], 1e-6) << c.name;
  EXPECT_EQ(grid.header.DE, c.cellX);
  EXPECT_EQ(grid.header.DV, c.cellY);
  // The no-data cell is outside the value range.
  double lowest = 1e300;
  for (double value : reference.band1)
    if (value != c.noData) lowest = std::min(lowest, value);
  EXPECT_EQ(grid.calcMin, static_cast<float>(lowest));
}

INSTANTIATE_TEST_SUITE_P(
    GdalMade, ErsGrid,
    ::testing::Values(ErsCase{"float32_lsb", GDT_Float32, 1, 25, 25, false, 0, 0},
                      ErsCase{"float32_msb", GDT_Float32, 1, 25, 25, true, 0, 0},
                      ErsCase{"int16", GDT_Int16, 1, 25, 25, false, 0, 0},
                      ErsCase{"int16_msb", GDT_Int16, 1, 25, 25, true, 0, 0},
                      ErsCase{"uint8", GDT_Byte, 1, 25, 25, false, 0, 0, 250},
                      ErsCase{"float64_msb", GDT_Float64, 1, 25, 25, true, 0, 0},
                      ErsCase{"two_band_bil", GDT_Float32, 2, 25, 25, false, 0, 0},
                      ErsCase{"fractional_cell", GDT_Float32, 1, 12.5, 0.75, false, 0, 0},
                      ErsCase{"registration_cell", GDT_Float32, 1, 10, 20, false, 2.5, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ErsGridFiles, ShortDataFileAndBadHeadersAreRefused) {
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  TempDir dir;
  const char* header =
      "DatasetHeader Begin\n\tByteOrder = LSBFirst\n\tRasterInfo Begin\n\t\tCellType = %s\n"
      "\t\tNrOfLines = 2\n\t\tNrOfCellsPerLine = 3\n\t\tHeaderOffset = 8\n\tRasterInfo End\n"
      "DatasetHeader End\n";
  char text[400];
  std::snprintf(text, sizeof text, header, "IEEE4ByteReal");
  WriteFileBytes(dir.File("a.ers"), text);
  WriteFileBytes(dir.File("a"), std::string(8 + 4 * 6 - 1, '\0'));
  GridDataDB shortData(dir.File("a.ers"), true);
  EXPECT_FALSE(shortData.loaded);
  EXPECT_TRUE(prompts.Saw("shorter"));

  // With the offset counted the same data is complete; the header has no null value.
  WriteFileBytes(dir.File("a"), std::string(8 + 4 * 6, '\0'));
  GridDataDB offset(dir.File("A.ERS"), true);
  EXPECT_TRUE(offset.loaded);
  EXPECT_EQ(offset.dataOffset, 8);
  EXPECT_EQ(offset.nullValue, kGridNull);

  std::snprintf(text, sizeof text, header, "Complex");
  WriteFileBytes(dir.File("b.ers"), text);
  WriteFileBytes(dir.File("b"), std::string(100, '\0'));
  GridDataDB badType(dir.File("b.ers"), true);
  EXPECT_FALSE(badType.loaded);
  EXPECT_TRUE(prompts.Saw("not a supported grid"));

  // A header without its data file is a file error.
  std::filesystem::remove(dir.File("a"));
  GridDataDB noData(dir.File("a.ers"), true);
  EXPECT_FALSE(noData.loaded);
  ASSERT_FALSE(prompts.Log().empty());
  EXPECT_EQ(prompts.Log().back().title, "File Error");
  EXPECT_EQ(prompts.Log().back().text,
            "Can't perform one of the following file operations: Open, Seek, Read, Close.");
  EXPECT_EQ(prompts.Log().back().buttons, PromptButtons::OkCancel);

  // Without ByteOrder the cells are big-endian.
  WriteFileBytes(dir.File("c.ers"),
                 "DatasetHeader Begin\r\n RasterInfo Begin\r\n  NrOfLines = 1\r\n"
                 "  NrOfCellsPerLine = 2\r\n RasterInfo End\r\nDatasetHeader End\r\n");
  WriteFileBytes(dir.File("c"), std::string("\x3f\x80\x00\x00\xc0\x00\x00\x00", 8));
  GridDataDB bigEndian(dir.File("c.ers"), true);
  ASSERT_TRUE(bigEndian.loaded);
  EXPECT_EQ(bigEndian.CellAt(0, 0), 1.0f);
  EXPECT_EQ(bigEndian.CellAt(1, 0), -2.0f);
}

// Grids of more cells than one worker block, with a line length that puts block edges inside
// lines: every cell must land in its flipped row, from band 1 of interleaved lines, in every
// cell type and byte order, and the range must cover all of them.
struct LargeErsCase {
  const char* name;
  const char* cellType;
  int cellBytes;
  bool msbFirst;
  int bands;  // lines of one band follow one another in the file only when there is one
};

// Cell value of file line and column, exact in every tested type; band 2 is the negative.
double LargeCellValue(int line, int column) { return (line * 7 + column * 13) % 20011 - 10000; }

template <typename T>
void AppendCell(std::string& bytes, double value, bool msbFirst) {
  const T cell = static_cast<T>(value);
  char raw[sizeof(T)];
  std::memcpy(raw, &cell, sizeof raw);
  if (msbFirst) std::reverse(raw, raw + sizeof raw);
  bytes.append(raw, sizeof raw);
}

TEST(ErsGridFiles, LargeGridsLandEveryCellInItsFlippedRow) {
  constexpr int kWide = 1531;
  constexpr int kTall = 1000;  // 1.5 million cells: several blocks of 2^20
  const LargeErsCase cases[] = {{"float32_lsb", "IEEE4ByteReal", 4, false, 2},
                                {"float32_lsb_one_band", "IEEE4ByteReal", 4, false, 1},
                                {"float32_msb", "IEEE4ByteReal", 4, true, 2},
                                {"int16_msb", "Signed16BitInteger", 2, true, 2},
                                {"float64_lsb", "IEEE8ByteReal", 8, false, 2}};
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  TempDir dir;
  for (const LargeErsCase& c : cases) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "DatasetHeader Begin\n\tByteOrder = %s\n\tRasterInfo Begin\n\t\tCellType = %s\n"
                  "\t\tNrOfLines = %d\n\t\tNrOfCellsPerLine = %d\n\t\tNrOfBands = %d\n"
                  "\t\tHeaderOffset = 3\n\tRasterInfo End\nDatasetHeader End\n",
                  c.msbFirst ? "MSBFirst" : "LSBFirst", c.cellType, kTall, kWide, c.bands);
    WriteFileBytes(dir.File("big.ers"), text);
    std::string bytes = "pad";
    bytes.reserve(3 + std::size_t{2} * kWide * kTall * c.cellBytes);
    for (int line = 0; line < kTall; ++line)
      for (int band = 1; band <= c.bands; ++band)
        for (int column = 0; column < kWide; ++column) {
          const double value = (band == 1 ? 1 : -1) * LargeCellValue(line, column);
          if (c.cellBytes == 2) AppendCell<std::int16_t>(bytes, value, c.msbFirst);
          if (c.cellBytes == 4) AppendCell<float>(bytes, value, c.msbFirst);
          if (c.cellBytes == 8) AppendCell<double>(bytes, value, c.msbFirst);
        }
    WriteFileBytes(dir.File("big"), bytes);

    GridDataDB grid(dir.File("big.ers"), true);
    ASSERT_TRUE(grid.loaded) << c.name;
    ASSERT_EQ(grid.header.NE, kWide);
    ASSERT_EQ(grid.header.NV, kTall);
    int wrong = 0;
    for (int line = 0; line < kTall; ++line)
      for (int column = 0; column < kWide; ++column)
        if (grid.CellAt(column, kTall - 1 - line) != static_cast<float>(LargeCellValue(line, column)) &&
            ++wrong <= 3)
          ADD_FAILURE() << c.name << " cell " << column << ", line " << line;
    EXPECT_EQ(wrong, 0) << c.name;
    EXPECT_EQ(grid.calcMin, -10000.0f) << c.name;
    EXPECT_EQ(grid.calcMax, 10010.0f) << c.name;

    // The same file missing its last byte is refused before anything is read.
    bytes.pop_back();
    WriteFileBytes(dir.File("big"), bytes);
    GridDataDB cut(dir.File("big.ers"), true);
    EXPECT_FALSE(cut.loaded) << c.name;
    EXPECT_TRUE(prompts.Saw("shorter")) << c.name;
  }
}

TEST(ErsGridFiles, NullCellsStayNullThroughAGrdSave) {
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  TempDir dir;
  // DUMMY as the null value and one that the statistics would otherwise keep.
  for (const float null : {-99999.0f, -9999.0f}) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "DatasetHeader Begin\n\tByteOrder = LSBFirst\n\tRasterInfo Begin\n"
                  "\t\tCellType = IEEE4ByteReal\n\t\tNullCellValue = %g\n\t\tNrOfLines = 2\n"
                  "\t\tNrOfCellsPerLine = 3\n\tRasterInfo End\nDatasetHeader End\n",
                  null);
    WriteFileBytes(dir.File("n.ers"), text);
    const float cells[] = {4, null, 6, null, -2, 9};
    WriteFileBytes(dir.File("n"), std::string(reinterpret_cast<const char*>(cells), sizeof cells));
    GridDataDB ers(dir.File("n.ers"), true);
    ASSERT_TRUE(ers.loaded);
    ASSERT_EQ(ers.nullValue, null);
    ers.FillStatistics();
    ASSERT_TRUE(ers.SaveGrd(dir.File("n.grd"), false, false));

    GridDataDB grd(dir.File("n.grd"), true);
    ASSERT_TRUE(grd.loaded);
    grd.FillStatistics();
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(grd.HoldsValue(grd.CellAt(column, row)), ers.HoldsValue(ers.CellAt(column, row)))
            << null << " " << column << "," << row;
        if (ers.HoldsValue(ers.CellAt(column, row))) {
          EXPECT_EQ(grd.CellAt(column, row), ers.CellAt(column, row));
        }
      }
    EXPECT_EQ(grd.calcMin, -2.0f) << null;
    EXPECT_EQ(grd.calcMax, 9.0f) << null;
    EXPECT_EQ(grd.statistics.Count(), 4) << null;
    EXPECT_EQ(grd.statistics.Count(), ers.statistics.Count()) << null;
    EXPECT_EQ(grd.statistics.Nulls(), ers.statistics.Nulls()) << null;
    EXPECT_EQ(grd.statistics.Sum(), ers.statistics.Sum()) << null;
    EXPECT_EQ(grd.statistics.Min(), ers.statistics.Min()) << null;
  }
  EXPECT_TRUE(prompts.Log().empty());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
