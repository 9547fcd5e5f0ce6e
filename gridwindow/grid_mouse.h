#pragma once
// What the mouse does on the grid tiles, without the window: the mode an event is handled in,
// the right-button pan, the left-button zoom box, the status-bar read-out and the probe text of
// a pixel, and what a wheel turn asks for. Positions are pixels inside a tile's image, whatever
// its zoom; the window applies the results to its tiles.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessaro {

class GridDataDB;
class VECTOR;

// How an event on a tile is handled, decided afresh at every event.
enum class GridMouseMode { Digitising, Profile, Normal };

// Digitising while "End save and load as overlay..." is enabled, else profile while "Draw
// Profile" is checked, else normal.
GridMouseMode DecideMouseMode(bool endDigitisingEnabled, bool drawProfileChecked);

enum class GridMouseButton { Left, Right, Middle, Other };

// The largest side a tile image may get: Qt's limit for a widget's width and height.
inline constexpr int kMaxTileSide = (1 << 24) - 1;

// What a left release in normal mode asks for.
struct BoxZoom {
  enum class Kind { Nothing, Zoom, Extents };
  Kind kind = Kind::Nothing;
  // With Zoom: every visible tile image's width and height are divided by factor (ZoomedSide)
  // and the image is placed at (left, top) inside its panel.
  float factor = 1;
  int left = 0;
  int top = 0;
};

// The zoom box dragged from start to end inside a tile image whose panel is panelWidth x
// panelHeight. A drag right and down zooms so that the box's larger side (measured against the
// panel's aspect as the box's width or height decides) fills the panel and its top-left corner
// lands at the panel's top-left corner; any other drag asks for the extents; a click, a panel
// without extent or a zero factor asks for nothing. largestSide is the largest width or height of
// the images the zoom scales: the factor is raised so that none of them grows past kMaxTileSide.
BoxZoom LeftRelease(int startX, int startY, int endX, int endY, int panelWidth, int panelHeight,
                    std::int64_t largestSide);

// A side divided by a zoom factor as the window's zoom divides it (ZoomedSize), held inside
// 1..kMaxTileSide.
int ZoomedSide(int side, float factor);

// The right-button pan: a press starts it at the pressed image position; every move while it
// is active moves each visible tile image by the offset from that position, which stays as it
// was (the position is measured inside the moving image, so the point pressed stays under the
// mouse); a right release ends it.
struct PanState {
  bool active = false;
  int startX = 0;
  int startY = 0;

  void Press(int x, int y) {
    active = true;
    startX = x;
    startY = y;
  }
  void Release() { active = false; }
  // The offset to move every visible tile by; nothing while no pan is active.
  std::optional<std::pair<int, int>> Offset(int x, int y) const {
    if (!active) return std::nullopt;
    return std::pair{x - startX, y - startY};
  }
};

// One status-bar panel's new text.
struct PanelText {
  int panel = 0;
  std::string text;
  bool operator==(const PanelText&) const = default;
};

// The read-out of pixel (x, y) of grid (GridDataDB::ReadPixel: the point at the pixel's centre and
// the value of the cell holding it): panel 2 "Val: " and the value (GridFigureText, or "NULL" for
// a cell without a value or a pixel outside the image), panels 4 to 7 and 10 emptied, panel 0
// "East: " and panel 1 "North: " with the coordinates (CoordinateText with the grid's decimals:
// "off grid" outside the image), and panel 11 the grid's file name.
std::vector<PanelText> ReadOutPanels(GridDataDB& grid, int x, int y);

// The probe line of pixel (x, y) of grid: file name, tab, easting, tab, northing (as the
// read-out shows them, "off grid" outside the grid's image), tab, and the value or "NULL".
std::string ProbeLine(GridDataDB& grid, int x, int y);
// The probe lines of every grid at the same pixel, joined by line feeds.
std::string ProbeText(const std::vector<GridDataDB*>& grids, int x, int y);

// A press in profile mode on a tile of grid (null for a tile without one, which sets nothing):
// the line's start := the map point of pixel (x, y).
void ProfilePress(VECTOR& line, GridDataDB* grid, int x, int y);
// A release in profile mode: the line's end := the map point of pixel (x, y) and the line
// computed. False when the pixel lies outside the image: the line is not computed and no profile
// update follows. A tile without grid changes nothing and returns true (the profiles update).
bool ProfileRelease(VECTOR& line, GridDataDB* grid, int x, int y);

// What a wheel turn over the window asks for.
enum class WheelAction { None, PriorFile, NextFile, ZoomIn, ZoomOut, MemoFont };

struct WheelResult {
  WheelAction action = WheelAction::None;
  int fontSize = 0;  // with MemoFont: the memo's new font size
};

// Without Ctrl: up steps to the previous file, down to the next. With Ctrl while the details
// memo shows: its font grows by 1 up to kMaxMemoFont or shrinks by 1 down to kMinMemoFont (a
// turn past a bound changes nothing and does not zoom). With Ctrl otherwise: zoom in or out.
inline constexpr int kMinMemoFont = 8;
inline constexpr int kMaxMemoFont = 35;
WheelResult WheelTurn(int delta, bool ctrl, bool memoShown, int memoFontSize);

}  // namespace tessaro
