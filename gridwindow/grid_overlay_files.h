#pragma once
// The grid window's choices around overlays and profiles that need no window: the settings
// value of each tenement zone, the line files looked up beside a grid, and sampling and saving
// the profiles of a list of grids.

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tessaro {

class GridDataDB;
class TabGrid;
class VECTOR;
struct OverlaySlot;

// The map zones a tenement file is chosen for, in menu order.
enum class TenementZone { Zone52, Zone53, Zone54, AnyWhere };

// The settings value (section "Rastel") that keeps the zone's tenement file:
// "Tenement.FileName.Zone52" ... "Tenement.FileName.Z_X".
std::string TenementSettingsKey(TenementZone zone);
// The four zones' tenement files as stored, in zone order ("" for a zone without one).
std::array<std::string, 4> ReadTenementFileNames();
// Keeps path as the zone's tenement file in the settings; the other zones stay as they are.
void StoreTenementFileName(TenementZone zone, const std::string& path);

// The overlay table kept in cache for path: loaded when the cache is empty, holds another path,
// or the file's size or time stamp changed since it was read; kept otherwise. A missing file
// leaves the cache as it was. Returns the cached table, null when there is none.
TabGrid* CachedOverlayTable(OverlaySlot& cache, const std::string& path);

// The ".con" line file named after the grid (its base name + ".con") in the grid's folder,
// found ignoring case; "" when there is none.
std::string ConOverlayPath(const std::string& gridPath);
// The first file matching "*.ipd" (ignoring case) in the grid's folder, by name; "" when none.
std::string FirstIpdPath(const std::string& gridPath);

// Samples line on every grid in order and returns the profiles made, in the same order. A null
// line samples nothing and returns none; a line never computed removes every grid's profile.
std::vector<const VECTOR*> SampleProfiles(const std::vector<GridDataDB*>& grids, const VECTOR* line);

// Saves the profile of every grid that has one as ProfileFileName(label, grid file). A file
// that cannot be written is reported through the prompts and the next one is written. Returns
// the number of files written.
int SaveProfiles(const std::vector<GridDataDB*>& grids, const std::string& label);
// "Save Profiles": asks for the line label (caption "Enter Line Number for Profile…", prompt
// "Line Label?") and saves with it; -1 when the question was cancelled.
int AskAndSaveProfiles(const std::vector<GridDataDB*>& grids);

}  // namespace tessaro
