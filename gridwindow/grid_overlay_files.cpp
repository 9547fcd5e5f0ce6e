#include "gridwindow/grid_overlay_files.h"

#include <optional>

#include "data/grid/grid_model.h"
#include "data/grid/grid_profile.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/file_paths.h"
#include "foundation/settings.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

constexpr const char* kSection = "Rastel";
constexpr TenementZone kZones[] = {TenementZone::Zone52, TenementZone::Zone53, TenementZone::Zone54,
                                   TenementZone::AnyWhere};

// The grid's folder ("" for a bare name, which means the current folder) and the name without
// its extension.
void GridFolderAndBase(const std::string& gridPath, std::string& folder, std::string& base) {
  std::string name, extension;
  SplitPath(gridPath, folder, name, base, extension);
  if (base.empty()) base = name;
}

}  // namespace

std::string TenementSettingsKey(TenementZone zone) {
  switch (zone) {
    case TenementZone::Zone52:
      return "Tenement.FileName.Zone52";
    case TenementZone::Zone53:
      return "Tenement.FileName.Zone53";
    case TenementZone::Zone54:
      return "Tenement.FileName.Zone54";
    case TenementZone::AnyWhere:
      break;
  }
  return "Tenement.FileName.Z_X";
}

std::array<std::string, 4> ReadTenementFileNames() {
  std::array<std::string, 4> names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = RegReadString(TenementSettingsKey(kZones[i]), kSection);
  return names;
}

void StoreTenementFileName(TenementZone zone, const std::string& path) {
  RegWriteString(TenementSettingsKey(zone), path, kSection);
}

TabGrid* CachedOverlayTable(OverlaySlot& cache, const std::string& path) {
  if (TabGrid* table = FillOverlaySlot(cache, path)) return table;
  return cache.layer.get();
}

std::string ConOverlayPath(const std::string& gridPath) {
  std::string folder, base;
  GridFolderAndBase(gridPath, folder, base);
  if (base.empty()) return {};
  return FindExistingFile(folder + base + ".con");
}

std::string FirstIpdPath(const std::string& gridPath) {
  std::string folder, base;
  GridFolderAndBase(gridPath, folder, base);
  const std::string searched = folder.empty() ? std::string(".") : folder;
  const auto names = ListFiles(searched, "*.ipd", false, -1);
  if (!names) return {};
  for (const std::string& name : *names) {
    // A folder whose name ends in ".ipd" is skipped; the folder part may differ in case.
    const std::string found = FindExistingFile(folder + name);
    if (!found.empty()) return found;
  }
  return {};
}

std::vector<const VECTOR*> SampleProfiles(const std::vector<GridDataDB*>& grids, const VECTOR* line) {
  std::vector<const VECTOR*> profiles;
  if (line == nullptr) return profiles;
  for (GridDataDB* grid : grids) {
    if (grid == nullptr) continue;
    grid->SampleProfile(*line);
    if (grid->profile) profiles.push_back(grid->profile.get());
  }
  return profiles;
}

int SaveProfiles(const std::vector<GridDataDB*>& grids, const std::string& label) {
  int written = 0;
  for (const GridDataDB* grid : grids) {
    if (grid == nullptr || !grid->profile) continue;
    const std::string path = ProfileFileName(label, grid->fileName);
    std::string error;
    if (grid->profile->SaveProfile(path, &error)) {
      ++written;
    } else {
      ShowError("The profile was not saved.\r\n" + error, "Save Profiles");
    }
  }
  return written;
}

int AskAndSaveProfiles(const std::vector<GridDataDB*>& grids) {
  const std::optional<std::string> label =
      Prompts().InputText("Enter Line Number for Profile\u2026", "Line Label?", "");
  if (!label) return -1;
  return SaveProfiles(grids, *label);
}

}  // namespace tessaro
