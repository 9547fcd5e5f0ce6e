// The cache the MapInfo driver writes a table's files through: every read sees what was written
// and the file ends up holding exactly that, across pages, gaps, resizes and pages written back
// to make room; the driver's tables come out byte for byte as it writes them straight to disk;
// and a write the disk refuses is reported.

#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/mitab_internal.h"
#include "tests/platform/mitab_test_support.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using mitab_detail::TakeWriteBackFailure;
using mitab_detail::WriteBackPath;

// Every read, position and size agrees with a plain model of the file at each step, and the
// file holds the model's bytes once closed, then again after a second session on it.
TEST(WriteBackFiles, TheFileHoldsWhatWasWrittenAcrossPagesGapsResizesAndRoomMade) {
  test::TempDir dir;
  const std::string path = dir.File("model.bin");
  const std::string cached = WriteBackPath(path);
  std::string model;
  std::mt19937 random(53);
  // Positions over more than twice what the cache holds (32 MB), so pages are written back to make room
  // and read again later.
  constexpr std::uint32_t kSpan = 80u << 20;
  const auto check = [&](VSILFILE* file, std::uint64_t position, int step) {
    ASSERT_EQ(VSIFTellL(file), position) << step;
    VSIStatBufL status;
    ASSERT_EQ(VSIStatL(cached.c_str(), &status), 0);
    ASSERT_EQ(static_cast<std::uint64_t>(status.st_size), model.size()) << step;
  };
  for (const char* mode : {"wb+", "rb+"}) {
    SCOPED_TRACE(mode);
    VSILFILE* file = VSIFOpenL(cached.c_str(), mode);
    ASSERT_NE(file, nullptr);
    std::uint64_t position = 0;
    std::string bytes;
    for (int step = 0; step < 1200; ++step) {
      const std::uint32_t what = random() % 100;
      if (step % 600 == 599) {  // shorter or longer, now and then: it empties the cache
        const std::uint64_t size = random() % kSpan;
        ASSERT_EQ(VSIFTruncateL(file, size), 0);
        model.resize(size, '\0');
      } else if (what < 12) {  // anywhere, past the end too
        position = random() % kSpan;
        ASSERT_EQ(VSIFSeekL(file, position, SEEK_SET), 0);
      } else if (what < 15) {
        ASSERT_EQ(VSIFSeekL(file, 0, SEEK_END), 0);
        position = model.size();
      } else if (what < 30) {  // a read, which may run past the end
        bytes.assign(random() % 400000, '?');
        const std::size_t got = VSIFReadL(bytes.data(), 1, bytes.size(), file);
        const std::size_t expected = position < model.size() ? std::min(bytes.size(), model.size() - position) : 0;
        ASSERT_EQ(got, expected) << step;
        ASSERT_TRUE(got == 0 || bytes.compare(0, got, model, position, got) == 0) << step;
        if (got < bytes.size()) {
          ASSERT_TRUE(VSIFEofL(file)) << step;
        }
        position += got;
      } else {  // mostly records of a few hundred bytes, now and then a block across pages
        bytes.resize(what < 95 ? 1 + random() % 2000 : 1 + random() % 700000);
        const std::uint32_t seed = random();
        for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>((seed + k) * 2654435761u >> 24);
        ASSERT_EQ(VSIFWriteL(bytes.data(), 1, bytes.size(), file), bytes.size());
        if (model.size() < position + bytes.size()) model.resize(position + bytes.size(), '\0');
        model.replace(position, bytes.size(), bytes);
        position += bytes.size();
      }
      ASSERT_NO_FATAL_FAILURE(check(file, position, step));
    }
    ASSERT_EQ(VSIFCloseL(file), 0);
    ASSERT_TRUE(test::ReadFileBytes(path) == model);
  }
  EXPECT_EQ(TakeWriteBackFailure(dir.Path()), "");
}

// Writes a table of points with wide text fields straight through GDAL: the driver's own pattern
// of record writes, seeks and read-backs.
void WritePointTable(const std::string& path, int points) {
  GDALDriverH driver = GDALGetDriverByName("MapInfo File");
  ASSERT_NE(driver, nullptr);
  GDALDatasetH dataset = GDALCreate(driver, path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  ASSERT_NE(dataset, nullptr);
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  OSRImportFromEPSG(srs, 28353);
  char** options = CSLSetNameValue(nullptr, "BOUNDS", "400000,6900000,600000,7100000");
  OGRLayerH layer = GDALDatasetCreateLayer(dataset, "points", srs, wkbPoint, options);
  CSLDestroy(options);
  OSRDestroySpatialReference(srs);
  ASSERT_NE(layer, nullptr);
  constexpr int kFields = 4;
  for (int f = 0; f < kFields; ++f) {
    OGRFieldDefnH field = OGR_Fld_Create(("Text" + std::to_string(f)).c_str(), OFTString);
    OGR_Fld_SetWidth(field, 254);
    ASSERT_EQ(OGR_L_CreateField(layer, field, TRUE), OGRERR_NONE);
    OGR_Fld_Destroy(field);
  }
  for (int i = 0; i < points; ++i) {
    OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    for (int f = 0; f < kFields; ++f) OGR_F_SetFieldString(feature, f, std::to_string(i * kFields + f).c_str());
    OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
    OGR_G_SetPoint_2D(point, 0, 500000.0 + i % 400 * 12.5, 7000000.0 + i / 400 * 100.0);
    OGR_F_SetGeometryDirectly(feature, point);
    OGR_F_SetStyleString(feature, i % 2 ? "SYMBOL(id:\"mapinfo-sym-35\",c:#ff0000,s:12pt)" : nullptr);
    ASSERT_EQ(OGR_L_CreateFeature(layer, feature), OGRERR_NONE);
    OGR_F_Destroy(feature);
  }
  GDALClose(dataset);
}

TEST(WriteBackFiles, TheDriversTableIsTheTableItWritesStraightToDisk) {
  mitab_detail::EnsureGdal();
  test::TempDir dir;
  // A .dat larger than the cache.
  constexpr int kPoints = 36000;
  WritePointTable(dir.File("plain.tab"), kPoints);
  WritePointTable(WriteBackPath(dir.File("cached.tab")), kPoints);
  EXPECT_GT(test::ReadFileBytes(dir.File("plain.dat")).size(), std::size_t{34} << 20);
  for (const char* extension : {".tab", ".dat", ".map", ".id"}) {
    const std::string plain = test::ReadFileBytes(dir.File(std::string("plain") + extension));
    EXPECT_FALSE(plain.empty()) << extension;
    EXPECT_TRUE(plain == test::ReadFileBytes(dir.File(std::string("cached") + extension))) << extension;
  }
  EXPECT_EQ(TakeWriteBackFailure(dir.Path()), "");
}

// A write the disk refuses, whether it happens to make room or at the close, fails the close
// and is reported once, naming the file.
TEST(WriteBackFiles, ARefusedWriteFailsTheCloseAndIsReported) {
  test::TempDir dir;
  const std::string path = dir.File("full.bin");
  for (const std::size_t size : {std::size_t{2} << 20, std::size_t{40} << 20}) {
    SCOPED_TRACE(size);
    const int result = test::RunWithFileSizeLimit(1 << 20, [&] {
      VSILFILE* file = VSIFOpenL(WriteBackPath(path).c_str(), "wb");
      if (!file) return 1;
      const std::string bytes(size, 'x');
      VSIFWriteL(bytes.data(), 1, bytes.size(), file);
      if (VSIFCloseL(file) == 0) return 2;
      const std::string failure = TakeWriteBackFailure(dir.Path());
      if (failure.find(path) == std::string::npos) return 3;
      return TakeWriteBackFailure(dir.Path()).empty() ? 0 : 4;
    });
    EXPECT_EQ(result, 0);
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
