#include "data/tab_grid.h"

namespace tessaro {

TabGrid::TabGrid() = default;

TabGrid::TabGrid(const std::string& path, bool rowPerVertex, bool headerOnlyMode, bool tabs, bool loadAsText,
                 bool autoFix, bool doNotLoad) {
  tabDelimited = tabs;
  headerOnly = headerOnlyMode;
  oneRowPerVertex = rowPerVertex;
  autoFixImage = autoFix;
  SetFolderFromPath();
  if (!doNotLoad) Load(path, loadAsText);
}

TabGrid::~TabGrid() = default;

void TabGrid::SetFolderFromPath() {}
void TabGrid::Load(const std::string& newPath, bool) { FileGrid::Load(newPath); }
void TabGrid::ClearFeatures() {
  ClearRows();
  features.clear();
}
void TabGrid::LoadRaster(const std::string&) {}
bool TabGrid::LoadCon(const std::string&) { return false; }
bool TabGrid::LoadIpd(const std::string&) { return true; }
void TabGrid::LoadVectorTable(MitabDataset*) {}

}  // namespace tessaro
