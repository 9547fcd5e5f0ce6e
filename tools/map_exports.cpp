#include "tools/map_exports.h"

#include "data/mapinfo/make_tab.h"
#include "data/mapinfo/tab_grid.h"
#include "data/table/file_grid.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"

namespace tessaro {

void FillLinesPointsJob(MakeTab& job, const LinesPointsChoices& choices) {
  job.InputFile() = choices.inputFile;
  job.table = choices.table;
  job.OutputFile() = choices.outputFile;
  job.LineCol() = choices.allColumns ? -1 : choices.lineColumn;
  job.XCol() = choices.xColumn;
  job.YCol() = choices.yColumn;
  job.LinkCol() = choices.linkColumn;
  job.ColourCol() = choices.colourColumn;
  job.InvertColours() = choices.invertColours;
  job.HeaderRow() = choices.labelsRow - 1;
  job.SkipLines() = choices.firstDataRow - 1;
  job.SymbolSize() = static_cast<float>(choices.symbolSize);
  if (choices.allColumns) job.AllFields() = true;
  if (choices.colourColumn != -1 && choices.colourRange) {
    job.ColourStatsValues().AddValue(choices.colourRange->first, false);
    job.ColourStatsValues().AddValue(choices.colourRange->second, false);
  }
  job.CoordString() = choices.coordSys;
}

std::optional<int> ParseZone(const std::string& text) {
  const std::int32_t zone = ToInteger(text, -1);
  if (zone == -1) return std::nullopt;
  return zone;
}

std::string KmlPath(const TabGrid& table) {
  return table.file.Path.empty() ? table.path + ".kml" : SiblingPath(table.file, ".kml");
}

std::string KmlProblem(const TabGrid& table) {
  if (!table.loaded)
    return "No KML written: " + table.fileName + " is not a MapInfo layer.\nOpen a raster .tab first.";
  // A vector table or line file has no picture to lay over the ground.
  if (table.vector || table.imageFile.Name.empty())
    return "No KML written: " + table.fileName + " is not a raster registration.\nOpen a raster .tab first.";
  const auto x = table.dataExtents.find(0);
  const auto y = table.dataExtents.find(1);
  if (x == table.dataExtents.end() || y == table.dataExtents.end() || x->second.count == 0 ||
      y->second.count == 0 || x->second.min > x->second.max || y->second.min > y->second.max)
    return "No KML written: " + table.fileName + " has no extents to place the image.";
  return {};
}

std::string TabHeaderPath(const FileGrid& table) {
  return table.folder + table.baseName + table.extension + "_.tab";
}

std::string TabHeaderProblem(const FileGrid& table) {
  if (table.names.empty() || table.fieldTypes.size() != table.names.size())
    return "No MapInfo header written: " + table.fileName +
           " has no DFN field definitions.\nOpen a .dat file with its .dfn beside it.";
  return {};
}

}  // namespace tessaro
