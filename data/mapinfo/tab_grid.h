#pragma once
// TabGrid: the object made for every file the main window opens. A FileGrid that can also hold a
// map layer: the features of a MapInfo vector table with their field definitions, the features of
// a binary .con or text .ipd line file, or the image of a raster registration.
//
// A MapInfo vector table is also turned into an ordinary row table, one row per vertex or per
// part: row 0 holds the field names then "MI_ID,MI_X,MI_Y,MI_part,MI_vert,MI_PenWidth,
// MI_PenColour,MI_PenPattern"; a data row holds the feature's values, its id, the vertex x and y,
// the part and vertex indexes (from 0), and the feature's pen width, colour (0x00BBGGRR, in
// decimal) and pattern.

#include <cstdint>
#include <string>
#include <vector>

#include "data/mapinfo/polygon.h"
#include "data/table/file_grid.h"
#include "foundation/colours.h"
#include "foundation/field_type.h"
#include "foundation/file_paths.h"
#include "foundation/geometry.h"

class QImage;

namespace tessaro {

struct MitabDataset;
struct MitabFeature;

// One entry of the label-field menu: a field name (or "MI_ItemIndex") and whether it is checked.
struct LabelField {
  std::string caption;
  bool checked = false;
};

// The image a raster registration's reference names: a reference with a drive, a UNC name or
// one from the root as it is, any other joined to tabFolder (ending in "/"); "\\" read as "/".
std::string RasterImagePath(const std::string& tabFolder, const std::string& reference);

class TabGrid : public FileGrid {
 public:
  // An empty table and layer.
  TabGrid();
  // Takes the options, then loads path through Load(path, loadAsText) unless doNotLoad.
  TabGrid(const std::string& path, bool oneRowPerVertex, bool headerOnly, bool tabDelimited, bool loadAsText,
          bool autoFixImage, bool doNotLoad);
  ~TabGrid();
  TabGrid(const TabGrid&) = delete;
  TabGrid& operator=(const TabGrid&) = delete;

  // When the table's path names an existing file, sets folder (and the name parts) from it.
  void SetFolderFromPath();
  // The single parser entry: .tab/.mif through the MapInfo adapter (a raster registration when
  // the adapter cannot open it), .con and .ipd to their readers, everything else (and every file
  // with loadAsText) to FileGrid::Load with both MI columns -1.
  void Load(const std::string& path, bool loadAsText);
  // Clears the rows and deletes every feature.
  void ClearFeatures();
  // A .tab the adapter could not open: finds the image it names, offering (or with
  // autoFixImage performing) a repair towards an image beside the .tab. loaded ends true when
  // an image (or a .grd) was found.
  void LoadRaster(const std::string& path);
  // A binary .con polyline file into stored features; false (nothing kept) when the file is
  // missing, not a .con, or its identification or structure does not hold.
  bool LoadCon(const std::string& path);
  // A text .ipd line file: one point feature per numeric row from row 4, and the file as a
  // plain table. Always true.
  bool LoadIpd(const std::string& path);

  // ---- Writing (tab_writer.cpp) ----
  // Writes the features as polylines, regions (each part a section or ring) and font points with
  // the fields, then puts the program's own header over the .tab. False, after a message, when
  // the table cannot be created or written; nothing is written then.
  bool WriteTab(const std::string& path);
  // Writes every feature as a font-point symbol at its first vertex. False, after a message,
  // when the table cannot be created or written.
  bool WritePointsTab(const std::string& path);
  // Rewrites this loaded vector table under path with this layer's colour table and clause;
  // false for anything else, or when writing failed.
  bool SaveTabCopy(const std::string& path);

  // ---- Drawing surface (the drawing itself is in data/mapinfo/ui/layer_drawing.h) ----
  // xScale and yScale from the screen extents, shortened to the data extents' aspect unless
  // eachAxisScale is set.
  void Fit();
  // Pixel column of x and row of y on the fitted surface, truncated toward zero.
  int ToPixelX(float x) const;
  int ToPixelY(float y) const;

  // ---- Mesh outlines and KML (mesh_outline.cpp) ----
  // Replaces the features by the mesh's total outline ("Total") and its uniform core; false
  // without a mesh.
  bool MeshOutline();
  // Replaces the features by one closed rectangle per plan cell (attributes x and y index from
  // 1) and sets the data extents to the plan; false, with no features, without a mesh or cells
  // or when the plane has more than kMaxMeshLayerCells cells (MeshLayerRefusal says so).
  bool MeshPlanCells();
  // The same for the vertical sections through x and z, and through y and z (z up).
  bool MeshSectionCellsXZ();
  bool MeshSectionCellsYZ();
  // Writes the KML ground overlay of the layer's image beside the table (same base name, .kml),
  // its corners the data extents converted from MGA in zone. False, and nothing written, when
  // the layer is not loaded, is no raster registration (a vector table, a line file or no image),
  // its data extents were never set or the file cannot be written.
  bool SaveKml(int zone);

  // ---- Layer members ----
  bool loaded = false;          // a layer is loaded (vector table, line file or raster registration)
  bool vector = false;          // the layer has features to draw
  bool storedFeatures = false;  // the features are the POLYGON list (else drawing reads the table)
  bool rasterIsGrid = false;    // the registered raster is a .grd grid
  bool autoFixImage = false;    // repair a registration's missing image without asking
  std::int32_t miXColumn = -1;  // column of "MI_X" in the row table (field count + 1), or -1
  std::int32_t miYColumn = -1;  // column of "MI_Y" (field count + 2), or -1
  bool labelFeatures = false;   // draw the checked label fields' texts
  bool showCoordSys = true;     // draw the coordinate-system clause at the image's foot
  bool clearBackground = true;  // paint the image white before drawing
  MinMaxMap dataExtents;        // codes 0 (x) and 1 (y): the layer's world window
  MinMaxMap screenExtents;      // codes 4 (width) and 5 (height): the drawing surface
  bool eachAxisScale = false;   // Fit spans the data extents over the whole surface, axis by axis
  QImage* image = nullptr;      // the image the layer was last drawn on; not owned
  bool loadMark = false;        // set by every load
  float xScale = 0;             // pixels across the data extents' x range
  float yScale = 0;             // pixels across the y range
  AFile imageFile;              // the raster registration's image
  // The label-field menu's entries: one per field (the first checked), then "MI_ItemIndex".
  // Empty until a vector table is loaded; the window builds its menu from them.
  std::vector<LabelField> labelFields;
  bool oneRowPerVertex = true;  // false: one table row per part
  POLYGONS features;
  std::vector<FieldType> fields;  // the table's field definitions in order
  COLOURS colours;                // colour table used when writing
  std::string coordSys;           // the table's "CoordSys ..." clause, read during Load

 private:
  // Drops the rows, raw lines, names and everything else a plain table load would have read.
  void ForgetTable();
  // Reads an open vector table into fields, features and rows.
  void LoadVectorTable(MitabDataset* dataset);
  // Replaces the features by the cells of the mesh in the plane of two axes (0 x, 1 y, 2 z).
  bool MeshCells(int across, int up);
  // Saves the .tab_bak backup, puts newReference for oldReference (ignoring case) and, when it
  // occurred, rewrites the .tab and loads it again; true when the .tab was rewritten. When the
  // backup or the .tab cannot be written, says why and leaves the .tab as it was: true, with
  // loaded false.
  bool RepairReference(const AFile& tab, const std::string& oldReference, const std::string& newReference);
  bool repairingReference = false;  // a repaired registration is being reloaded
  // Adds the feature's parts to polygon and plans its rows (one per vertex, or per part).
  struct RowPlan;
  void PlanFeatureRows(MitabFeature* feature, int id, POLYGON& polygon, RowPlan& plan);
  // Writes the planned rows' text (the plans' rows one after the other) and splits it into
  // rows, on all cores.
  void BuildRows(const std::vector<std::string>& header, const std::vector<RowPlan>& plans);
};

}  // namespace tessaro
