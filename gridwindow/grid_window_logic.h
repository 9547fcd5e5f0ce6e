#pragma once
// What the grid window decides without widgets: the arrangement of its tiles, the zoom steps of
// an image, the command line of a stand-alone window, the file masks of its list and the texts
// of its caption.

#include <functional>
#include <string>
#include <vector>

namespace tessaro {

// Rows and columns of tiles for a number of selected grids.
struct TileArrangement {
  int rows = 0;
  int columns = 0;
};

// The smallest square that holds n tiles; oneColumn: n rows of one; oneRow: one row of n (wins
// over oneColumn); then empty last rows are dropped.
TileArrangement ArrangeTiles(int n, bool oneColumn, bool oneRow);

struct TilePlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The place of tile index (row by row) in a panel of width x height: equal whole-pixel cells,
// the remainder left empty at the right and bottom.
TilePlace PlaceTile(int index, const TileArrangement& arrangement, int width, int height);

// A size divided by a zoom factor in single precision and truncated, at most the largest int;
// the size itself for a factor of 0. Zooming in is a factor of 0.8, zooming out 1.25.
int ZoomedSize(int size, float factor);

// What a stand-alone window does with its command line.
enum class StartRequest {
  Nothing,
  AutoLoadFolder,  // one column, last overlay, "*inv.grd;" filter, every grid selected
  ShowAllGrids,    // last overlay, "*.grd" filter, every grid selected
  OpenFile,        // the file is opened
  ShowFolder,      // the folder is listed with its first item selected
  Last,            // the newest recent grid is opened
};

struct StartDecision {
  StartRequest request = StartRequest::Nothing;
  std::string path;    // the file or folder named
  std::string folder;  // a folder named: the folder to list ("/" at the end); "" for a file
};

struct StartOptions {
  bool ipAutoLoad = false;
  bool showAllGrids = false;
  std::function<bool(const std::string&)> isFile;
  std::function<bool(const std::string&)> isFolder;
};

// The arguments as one text (one as it is, several joined by a blank) and what it asks: an
// existing file with "IP Auto Load" (auto load of the process's folder), else with "Startup Show
// All Grids" (show all of the process's folder), else opened; an existing folder listed and
// auto loaded with "IP Auto Load", else shown with its first item selected; "/last" in any
// case; else nothing.
StartDecision DecideStart(const std::vector<std::string>& arguments, const StartOptions& options);

// The patterns of a mask: split on ";", empty patterns dropped.
std::vector<std::string> MaskPatterns(const std::string& mask);
// True when name matches one of the patterns ("*" and "?", letter case ignored).
bool MatchesMask(const std::string& name, const std::vector<std::string>& patterns);
// The regular files of folder matching mask, sorted by name ignoring case.
std::vector<std::string> ListMaskedFiles(const std::string& folder, const std::string& mask);

// The folder as the window names it: "/" separators and a trailing "/".
std::string FolderWithSlash(const std::string& folder);

// "Rastel <version> - <folder>/<name>" (one tile) and "Rastel <version> - <folder>" (several);
// the folder without its trailing "/".
std::string OneTileCaption(const std::string& version, const std::string& folder, const std::string& name);
std::string SeveralTilesCaption(const std::string& version, const std::string& folder);

}  // namespace tessaro
