#pragma once
// The Overlay menu's polygon operations as the grid window runs them, free of the window: the
// checks, messages, questions and input boxes of each item (through Prompts()), the names of the
// outputs, and the work itself, which the window runs as a busy job after every question has
// been answered. The window supplies its overlay path, its selected grids and its options.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/mapinfo/polygon.h"

namespace tessaro {

class GridDataDB;
class TabGrid;

// Messages of the menu items.
inline constexpr char kOverlayInvalid[] = "Overlay MapInfo TAB file name is invalid!";
inline constexpr char kSelectOverlayClip[] = "Select a MapInfo TAB file first! - ERR 01";
inline constexpr char kSelectOverlayStations[] = "Select a MapInfo TAB file first! ERR 02";
inline constexpr char kSelectOverlayAttributeGrid[] = "Select a MapInfo TAB file first! ERR 03";
inline constexpr char kSelectOverlaySplit[] = "Select a MapInfo TAB file first! ERR 04";
inline constexpr char kSelectOverlayLoad[] = "Select a MapInfo TAB file first! ERR 05";
// Status-bar text after a clip.
inline constexpr char kClipCompleted[] = "Clip Completed";

// The check every item makes first: an empty overlay name shows emptyMessage, a missing file
// (when mustExist) kOverlayInvalid. True when the item may go on.
bool OverlayReady(const std::string& overlay, const std::string& emptyMessage, bool mustExist = true);

// The polygons of the overlay's vector layer; nullopt, after kOverlayInvalid, when the file holds
// none (it is no MapInfo table, .con or .ipd file).
std::optional<POLYGONS> OverlayPolygons(const std::string& overlay);

// ---- Clip and Clip Inside ----

// The name a clipped grid is saved under: the grid's file name without its last 4 characters and
// "_CLIP.grd" ("_INSIDE_CLIP.grd" for clipInside), or with autoNames and a digit in the name of
// the grid's own folder (past the path's first character), the text from the last such digit to
// the end of that name followed by "C.grd" ("IC.grd" for clipInside): ".../line12/survey.grd"
// gives ".../line12/survey2C.grd". Parent folders are not looked at.
std::string ClipOutputPath(const std::string& gridFileName, const std::string& folder, bool autoNames,
                           bool clipInside = false);

struct ClipJob {
  std::string overlay;
  POLYGONS polygons;
  bool keepInside = true;
  // Each grid to clip and the path it is saved under, in list order.
  std::vector<std::pair<GridDataDB*, std::string>> grids;
};

// Everything "Clip" (clipInside false) or "Clip Inside" asks before the work: the overlay
// checks (ERR 01), the layer, and for each grid whose output exists, unless autoLoadIP, the
// overwrite question (Cancel skips that grid). Nullopt when the item stops.
std::optional<ClipJob> PrepareClip(const std::string& overlay, bool clipInside, const std::vector<GridDataDB*>& grids,
                                   bool autoNames, bool autoLoadIP);
// Saves a clipped copy of every grid under its output name; the grids themselves keep their cells
// (a failed save reports itself and the next grid follows).
void RunClip(const ClipJob& job);
// Whether the window closes at once after the clip: with "IP Auto Load" checked, unless the
// unattended run's timer closes it.
inline bool CloseAfterClip(bool autoLoadIP, bool autoRunClipRequested) { return autoLoadIP && !autoRunClipRequested; }

// ---- Grid from a polygon attribute, split by attribute ----

// The attribute index box: the typed text as an integer, 0 when it is none or the box was
// cancelled.
int AskAttributeIndex();

struct AttributeJob {
  POLYGONS polygons;
  int index = 0;
  std::string output;  // the attribute grid's path; empty for a split
};

// "Make Grid from Poly  numeric attribute index...": the overlay checks (ERR 03), the layer, the
// index box and the "Save Grid File" dialog, opened in the grid's folder (the grid's own file is
// refused). Nullopt when the item stops. The work is then grid.GridFromPolygonAttribute(job.polygons, job.index, job.output).
std::optional<AttributeJob> PrepareAttributeGrid(const std::string& overlay, const GridDataDB& grid);
// "Split Grid by Poly Atrhibute index...": the overlay checks (ERR 04), the layer and the index
// box. The work is then grid.SplitByPolygonAttribute(job.polygons, job.index).
std::optional<AttributeJob> PrepareSplit(const std::string& overlay);

// ---- Station files ----

struct StationSettings {
  bool eastWest = false;  // "EW": lines of one northing; else "NS": lines of one easting
  int lineSpacing = 200;
  int stationSpacing = 50;
  int startLine = 529000;
};

// "Make Station Files...": the overlay checks (ERR 02), then the four input boxes (a cancelled
// box keeps its preset) and the checks of the confirmed ones. Nullopt after the message of the
// first refused value, or when the overlay check stops.
std::optional<StationSettings> PrepareStationFiles(const std::string& overlay);
// What a run of station files did: the files written, in line order, and a text per file that
// could not be written (its path and the reason), also in line order.
struct StationFilesResult {
  std::vector<std::string> written;
  std::vector<std::string> failures;
};
// Writes one station file per line in the grid's folder ("<line>E.stn" for NS lines, "<line>N.stn"
// for EW), a line "%9.0f %8.1f %9.1f %10.4f" (station, easting, northing, grid value) for every
// station and every polygon of the layer holding it; a station off the grid or on a cell without
// value gets the null value DUMMY (-99999). Files left empty are deleted. A file that
// cannot be written keeps its older contents and is listed with its reason.
StationFilesResult WriteStationFiles(const GridDataDB& grid, const TabGrid& layer, const StationSettings& settings);
// The message for the station files that could not be written: how many, then the first few.
std::string StationFailuresMessage(const std::vector<std::string>& failures);

// ---- Load in Tessaro ----

// The check of "Load in Tessaro" (ERR 05; the file need not exist). True when the window may
// open a main window with the overlay path as its command text.
inline bool LoadInTessaroReady(const std::string& overlay) {
  return OverlayReady(overlay, kSelectOverlayLoad, /*mustExist=*/false);
}

}  // namespace tessaro
