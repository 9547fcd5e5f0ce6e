#pragma once
// What the grid window's tool commands do between the selection and the tile pass, free of the
// window: the checks, messages, questions, output names and writes of the difference, the saves,
// the class separation, the origin shift, the trim, the sun-angle grids and the ternary image.
// Each menu handler gathers the selected items' grids, calls one of these and then does its own
// part (re-reading the list, selecting, the tile pass, the status bar). Questions and dialogs go
// through Prompts().

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "data/grid/grid_model.h"
#include "platform/prompts.h"

namespace tessaro {

// Status-bar panel 4 after the origin shift and the trim.
inline constexpr const char* kOutputCompletedText = "Output Completed";
// North shift of "Shift Grid Origin", in map units.
inline constexpr double kOriginShiftNorth = 25.0;

// The window's "Save Grid File" and "Open Grid Files" dialogs, opening in folder.
FileDialogRequest SaveGridDialog(const std::string& folder);
FileDialogRequest OpenGridDialog(const std::string& folder);

struct DifferenceRun {
  bool subtracted = false;  // A holds A - B in memory: the window builds A's tile again from its file
  bool saved = false;
  std::string savedName;  // the file name part of the dialog's path, "" when cancelled
};
// "Difference": nothing without both grids; A := A - B (or the geometry message and nothing
// more); then the save dialog and the checked save of A.
DifferenceRun RunGridDifference(GridDataDB* a, GridDataDB* b, const std::string& folder);

// "Save Grid...": the save dialog and the checked save; true when written.
bool RunSaveGrid(GridDataDB* grid, const std::string& folder);

// "Save Grids as XYZ": each grid beside its file as "<file name>.xyz", an existing one only after
// the "Output file Exists!" question; the number written.
int RunSaveGridsAsXyz(const std::vector<GridDataDB*>& grids);

// "Separate Grid By Grid Values...": the open dialog, then each grid separated by the chosen class
// grid into folder. False when the dialog was cancelled.
bool RunSeparateByClass(const std::vector<GridDataDB*>& grids, const std::string& folder);

struct OutputRun {
  int written = 0;
  bool closeWindow = false;  // "IP Auto Load" closes the window after the shift
  std::string status;        // status-bar panel 4, "" when unchanged
};

// "Shift Grid Origin": each grid saved into folder as "<file name>_ORI_MOVED.grd" with its origin
// 25 map units north; the grid in memory stays where it is. An existing output is asked about.
OutputRun RunShiftGridOrigin(const std::vector<GridDataDB*>& grids, const std::string& folder, bool ipAutoLoad);

// "Trim Left / Right Cells": each file read again and saved into folder as
// "<base name>_LRTrim_<margin text>.grd" with margin columns at both sides null. Nothing for a
// margin text that is not a positive integer.
OutputRun RunTrimLeftRight(const std::vector<std::string>& files, const std::string& marginText,
                           const std::string& folder);

// The sun as a press on the disc places it: x, y in the disc's own pixels (width x height).
struct SunReading {
  int azimuth = 0;      // clockwise from north, whole degrees
  int inclination = 0;  // 90 at the centre, 0 at the rim and beyond
  std::string azimuthText;      // "Az: 090"
  std::string inclinationText;  // "Inc: 089"
};
SunReading SunFromDiscPosition(int x, int y, int width, int height);

// The sun-angle grids of the selected tiles' grids; true when any was written (the window sets
// the re-apply request and runs a tile pass).
bool RunSunAngleGrids(const std::vector<GridDataDB*>& grids, int azimuth, int inclination);

// "Ternary": the image of the first three selected grids (red, green, blue); an empty image when
// one of them is missing; nullopt (after the message) when their geometries differ.
std::optional<QImage> RunTernary(GridDataDB* red, GridDataDB* green, GridDataDB* blue);
// The file-list item that carries a ternary tile.
inline constexpr const char* kTernaryItemText = "[TERNARY]";

}  // namespace tessaro
