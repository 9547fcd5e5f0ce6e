#pragma once
// Grids with an image as the grid window shows them, and MapInfo layers written by ogr2ogr, for
// the overlay and profile tests.

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "data/grid/grid_model.h"
#include "data/grid/grid_render.h"
#include "tests/support/test_support.h"

namespace tessaro::test {

// A loaded NE x NV grid (KX 1, row 0 the southern row) with cell sizes DE and DV, column 0's
// centre at x0 and row 0's at y0, cell i holding i; its image and clean image are white, with
// pixelsPerCell pixels per cell both ways, as a render leaves them.
inline std::unique_ptr<GridDataDB> ShownGrid(int NE, int NV, double DE, double DV, double x0, double y0,
                                             int pixelsPerCell = 4, const std::string& fileName = "") {
  auto grid = std::make_unique<GridDataDB>(std::make_unique<GridImageHolder>());
  grid->SetFileName(fileName);
  grid->header.ES = 4;
  grid->header.SF = 2;
  grid->header.NE = NE;
  grid->header.NV = NV;
  grid->header.KX = 1;
  grid->header.DE = DE;
  grid->header.DV = DV;
  grid->header.X0 = x0;
  grid->header.Y0 = y0;
  grid->cells.resize(static_cast<std::size_t>(NE) * static_cast<std::size_t>(NV));
  for (std::size_t i = 0; i < grid->cells.size(); ++i) grid->cells[i] = static_cast<float>(i);
  grid->loaded = true;
  grid->pixelsPerCell = pixelsPerCell;
  grid->ComputeRanges();
  auto& holder = static_cast<GridImageHolder&>(*grid->display);
  holder.image = QImage(NE * pixelsPerCell, NV * pixelsPerCell, QImage::Format_RGB32);
  holder.image.fill(Qt::white);
  holder.clean = holder.image;
  return grid;
}

inline QImage& ImageOf(GridDataDB& grid) { return static_cast<GridImageHolder&>(*grid.display).image; }

// The rectangle of pixels that are not white; null when every pixel is white.
inline QRect DrawnPixels(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
  return box;
}

// A MapInfo table at path made by ogr2ogr from WKT geometries (one feature each).
inline void WriteOgrTable(const std::string& path, const std::vector<std::string>& wkts) {
  std::string csv = "id,WKT\n";
  for (std::size_t i = 0; i < wkts.size(); ++i) csv += std::to_string(i + 1) + ",\"" + wkts[i] + "\"\n";
  const std::string source = path + ".source.csv";
  WriteFileBytes(source, csv);
  int code = -1;
  const std::string out =
      RunCommand("ogr2ogr -f \"MapInfo File\" -lco BOUNDS=0,0,10000000,10000000 -select id '" + path + "' '" +
                     source + "' 2>&1",
                 &code);
  ASSERT_EQ(code, 0) << out;
}

// A binary .con line file: one record of vertices per line.
inline std::string ConBytes(const std::vector<std::vector<std::pair<float, float>>>& lines) {
  std::string bytes;
  const auto putInt = [&bytes](std::int32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
  };
  const auto putFloat = [&putInt](float value) {
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    putInt(bits);
  };
  for (int v : {22, 0, 0, 0}) putInt(v);
  bytes.append(18, '\0');
  for (float v : {0.0f, 1.0f, 0.0f, 1.0f}) putFloat(v);
  bytes.append(12, '\0');
  for (const auto& line : lines) {
    putInt(static_cast<std::int32_t>(line.size()));
    bytes.append(22, '\x7');
    for (const auto& [x, y] : line) {
      putFloat(x);
      putFloat(y);
      putFloat(0.0f);
    }
    bytes.append(12, '\x7');
  }
  return bytes;
}

}  // namespace tessaro::test
