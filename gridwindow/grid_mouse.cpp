#include "gridwindow/grid_mouse.h"

#include <algorithm>
#include <cmath>

#include "data/grid/grid_model.h"
#include "data/grid/grid_profile.h"
#include "data/grid/grid_texts.h"
#include "gridwindow/grid_window_logic.h"

namespace tessaro {

namespace {

// A read value as the read-out and the probe show it.
std::string ValueText(const GridDataDB& grid, float value) {
  return grid.HoldsValue(value) ? GridFigureText(value) : "NULL";
}

}  // namespace

GridMouseMode DecideMouseMode(bool endDigitisingEnabled, bool drawProfileChecked) {
  if (endDigitisingEnabled) return GridMouseMode::Digitising;
  if (drawProfileChecked) return GridMouseMode::Profile;
  return GridMouseMode::Normal;
}

BoxZoom LeftRelease(int startX, int startY, int endX, int endY, int panelWidth, int panelHeight,
                    std::int64_t largestSide) {
  BoxZoom zoom;
  if (startX < endX && startY < endY) {
    const int w = endX - startX;
    const int h = endY - startY;
    const int extent = w < h ? panelHeight : panelWidth;
    if (extent <= 0) return zoom;
    float factor = static_cast<float>(w < h ? h : w) / static_cast<float>(extent);
    if (!(factor > 0)) return zoom;
    // A small box must not make an image wider than a widget can be.
    const float smallest = static_cast<float>(static_cast<double>(largestSide) / kMaxTileSide);
    factor = std::max(factor, smallest);
    zoom.kind = BoxZoom::Kind::Zoom;
    zoom.factor = factor;
    zoom.left = static_cast<int>(std::trunc(-startX / static_cast<double>(factor)));
    zoom.top = static_cast<int>(std::trunc(-startY / static_cast<double>(factor)));
    return zoom;
  }
  if (startX != endX || startY != endY) zoom.kind = BoxZoom::Kind::Extents;
  return zoom;
}

int ZoomedSide(int side, float factor) {
  if (!(factor > 0)) return side;
  return std::clamp(ZoomedSize(side, factor), 1, kMaxTileSide);
}

std::vector<PanelText> ReadOutPanels(GridDataDB& grid, int x, int y) {
  const GridDataDB::PixelReading reading = grid.ReadPixel(x, y);
  std::vector<PanelText> panels;
  panels.push_back({2, "Val: " + ValueText(grid, reading.value)});
  for (int cleared : {4, 5, 6, 7, 10}) panels.push_back({cleared, ""});
  const int decimals = grid.CoordinateDecimals();
  panels.push_back({0, "East: " + CoordinateText(reading.east, decimals)});
  panels.push_back({1, "North: " + CoordinateText(reading.north, decimals)});
  panels.push_back({11, grid.fileName});
  return panels;
}

std::string ProbeLine(GridDataDB& grid, int x, int y) {
  const GridDataDB::PixelReading reading = grid.ReadPixel(x, y);
  const int decimals = grid.CoordinateDecimals();
  return grid.fileName + "\t" + CoordinateText(reading.east, decimals) + "\t" +
         CoordinateText(reading.north, decimals) + "\t" + ValueText(grid, reading.value);
}

std::string ProbeText(const std::vector<GridDataDB*>& grids, int x, int y) {
  std::string text;
  for (GridDataDB* grid : grids) {
    if (grid == nullptr) continue;
    if (!text.empty()) text += '\n';
    text += ProbeLine(*grid, x, y);
  }
  return text;
}

void ProfilePress(VECTOR& line, GridDataDB* grid, int x, int y) {
  if (grid == nullptr) return;
  line.x[0] = grid->PixelToEasting(x);
  line.y[0] = grid->PixelToNorthing(y);
}

bool ProfileRelease(VECTOR& line, GridDataDB* grid, int x, int y) {
  if (grid == nullptr) return true;
  line.x[1] = grid->PixelToEasting(x);
  if (grid->outside) return false;
  line.y[1] = grid->PixelToNorthing(y);
  if (grid->outside) return false;
  line.Compute();
  return true;
}

WheelResult WheelTurn(int delta, bool ctrl, bool memoShown, int memoFontSize) {
  WheelResult result;
  if (delta == 0) return result;
  if (!ctrl) {
    result.action = delta > 0 ? WheelAction::PriorFile : WheelAction::NextFile;
  } else if (memoShown) {
    result.action = WheelAction::MemoFont;
    result.fontSize = memoFontSize;
    if (delta > 0 && memoFontSize < kMaxMemoFont) ++result.fontSize;
    if (delta < 0 && memoFontSize > kMinMemoFont) --result.fontSize;
  } else {
    result.action = delta > 0 ? WheelAction::ZoomIn : WheelAction::ZoomOut;
  }
  return result;
}

}  // namespace tessaro
