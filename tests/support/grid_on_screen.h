#pragma once
// A grid as the road tests of the grid window use it: a small grid file written by the grid
// code itself, the picture the grid code renders from that file, and the comparison of that
// picture with what a tile shows on screen, cell by cell.

#include <gtest/gtest.h>

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <string>

#include "data/grid/grid_model.h"
#include "data/grid/grid_render.h"
#include "tests/support/test_support.h"

namespace tessaro::test {

// The grid of the road tests: kRoadNE x kRoadNV cells of kRoadCell metres, the centre of the
// south-western cell at (kRoadX0, kRoadY0); the cell in column c of row r (row 0 the southern
// row) holds c + kRoadNE * r, so every cell has its own value and its own colour.
inline constexpr int kRoadNE = 12;
inline constexpr int kRoadNV = 8;
inline constexpr double kRoadCell = 10.0;
inline constexpr double kRoadX0 = 500000.0;
inline constexpr double kRoadY0 = 7000000.0;

inline float RoadValue(int column, int row) { return static_cast<float>(column + kRoadNE * row); }

// Writes the road grid to dir/name with the grid writer; returns its path.
inline std::string WriteRoadGrid(const TempDir& dir, const std::string& name) {
  GridDataDB grid(std::make_unique<GridImageHolder>());
  grid.header.ES = 4;
  grid.header.SF = 2;
  grid.header.NE = kRoadNE;
  grid.header.NV = kRoadNV;
  grid.header.KX = 1;
  grid.header.DE = kRoadCell;
  grid.header.DV = kRoadCell;
  grid.header.X0 = kRoadX0;
  grid.header.Y0 = kRoadY0;
  grid.cells.resize(static_cast<std::size_t>(kRoadNE) * kRoadNV);
  for (int row = 0; row < kRoadNV; ++row)
    for (int column = 0; column < kRoadNE; ++column)
      grid.cells[static_cast<std::size_t>(row) * kRoadNE + static_cast<std::size_t>(column)] =
          RoadValue(column, row);
  grid.loaded = true;
  grid.ComputeRanges();
  const std::string path = dir.File(name);
  EXPECT_TRUE(grid.SaveGrd(path, false, true)) << path;
  return path;
}

// The picture the grid code renders from the grid file at path with the colour table named
// (empty: the built-in one) and every other option at its start value.
inline QImage ReferenceRender(const std::string& path, const std::string& colourTableName) {
  GridDataDB grid(std::make_unique<GridImageHolder>());
  grid.SetFileName(path);
  grid.colourTableName = colourTableName;
  grid.LoadAndRender();
  EXPECT_TRUE(grid.loaded) << path;
  return static_cast<GridImageHolder&>(*grid.display).image.convertToFormat(QImage::Format_RGB32);
}

// The pixel at the centre of cell (column, rowFromTop) of a picture of the whole road grid.
inline QRgb CellCentre(const QImage& picture, int column, int rowFromTop) {
  const int x = static_cast<int>((column + 0.5) * picture.width() / kRoadNE);
  const int y = static_cast<int>((rowFromTop + 0.5) * picture.height() / kRoadNV);
  return picture.pixel(x, y) | 0xff000000u;
}

// The cells whose centre shows another colour in shown (what a tile shows of the whole grid)
// than in reference, as "column,row: shown/reference" texts; empty when every cell matches.
inline QString CellsDiffering(const QImage& shown, const QImage& reference) {
  QString differing;
  if (shown.isNull() || reference.isNull()) return "no picture";
  for (int row = 0; row < kRoadNV; ++row)
    for (int column = 0; column < kRoadNE; ++column) {
      const QRgb seen = CellCentre(shown, column, row);
      const QRgb wanted = CellCentre(reference, column, row);
      if (seen != wanted)
        differing += QString("%1,%2: %3/%4 ")
                         .arg(column)
                         .arg(row)
                         .arg(seen & 0xffffffu, 6, 16, QChar('0'))
                         .arg(wanted & 0xffffffu, 6, 16, QChar('0'));
    }
  return differing;
}

// The name of a screen-size test parameter, as "1366x768".
inline std::string ScreenName(const testing::TestParamInfo<QSize>& info) {
  return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

}  // namespace tessaro::test
