#include "gridwindow/grid_details.h"

#include "data/grid/grid_model.h"
#include "data/grid/grid_texts.h"
#include "foundation/file_paths.h"
#include "foundation/stats.h"

namespace tessaro {

namespace {

// Appends text as lines: split at CR LF, LF or CR, a final line end giving no empty line.
void AppendLines(std::vector<std::string>& lines, const std::string& text) {
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string::npos) {
      if (begin < text.size() || text.empty()) lines.push_back(text.substr(begin));
      return;
    }
    lines.push_back(text.substr(begin, end - begin));
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    begin = end + (crlf ? 2 : 1);
  }
}

}  // namespace

std::unique_ptr<StatsCalculator> StatsInsideOverlay(GridDataDB& grid, const std::string& overlayPath) {
  return grid.StatsInsidePolygons(overlayPath, true);
}

std::vector<std::string> DetailsMemoLines(const std::vector<GridDataDB*>& grids, const std::string& overlayPath,
                                          const InsidePolygonStats& inside) {
  std::vector<std::string> lines{kDetailsTitle};
  const bool overlayExists = !overlayPath.empty() && !FindExistingFile(overlayPath).empty();
  for (GridDataDB* grid : grids) {
    if (grid == nullptr) continue;
    grid->FillStatistics();
    std::vector<std::string> details;
    grid->WriteDetails(details);
    for (const std::string& entry : details) AppendLines(lines, entry);
    if (!overlayExists || !inside) continue;
    std::unique_ptr<StatsCalculator> stats = inside(*grid, overlayPath);
    if (!stats) continue;
    stats->medianReorders = true;  // freed after the report: its median needs no copy of the values
    lines.push_back("---------------");
    lines.push_back("INSIDE POLYGTON STATISTICS");
    lines.push_back(overlayPath);
    for (const std::string& line : GridStatsReport(FiguresOf(*stats))) lines.push_back(line);
    lines.push_back("---------------");
  }
  return lines;
}

std::string DetailsMemoText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace tessaro
