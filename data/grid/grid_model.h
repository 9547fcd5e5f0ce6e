#pragma once
// One raster grid in memory: float cells row by row from the southern row, the header record,
// the null value, value and world ranges, the equalisation histogram and the statistics of the
// cells. This is the window-free core; the images and markers the grid window draws live in a
// GridDisplay attached by data/grid/ui/grid_image.h, and the grid window adds its own members.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/grid/grid_statistics.h"
#include "data/mapinfo/polygon.h"
#include "foundation/colours.h"
#include "foundation/constants.h"
#include "foundation/file_paths.h"
#include "foundation/geometry.h"
#include "platform/big_buffer.h"
#include "platform/geodesic.h"

class QImage;

namespace tessaro {

class StatsCalculator;

struct GridPaintInput;
class POLYGON;
class TabGrid;
class VECTOR;

// One overlay slot of a grid: the layer it owns (null when empty) and the size and time stamp of
// the file that layer was read from, so a later load of the same unchanged file reuses it.
struct OverlaySlot {
  std::unique_ptr<TabGrid> layer;
  std::string path;
  std::int64_t fileSize = -1;
  std::int64_t fileTime = 0;  // last write, in the file clock's ticks

  OverlaySlot();
  OverlaySlot(OverlaySlot&&) noexcept;
  OverlaySlot& operator=(OverlaySlot&&) noexcept;
  ~OverlaySlot();
};

// The slot's layer for path: the one it holds while that file (found ignoring case) keeps its
// size and time stamp, else a new load, so a table saved again under the same name is read
// again. Null when the file does not exist; the slot is then left as it was.
TabGrid* FillOverlaySlot(OverlaySlot& slot, const std::string& path);

// Cells of a grid: one block of float32, uninitialised until read or filled, on all cores.
using GridCells = std::vector<float, ParallelFillAllocator<float>>;

// The float value that marks "no value" in grids (also the result outside a grid).
inline constexpr float kGridNull = -1e32f;
// Cells at or above this are no values either: +Inf (a -Inf is below kGridNull).
inline constexpr float kGridAboveValues = std::numeric_limits<float>::infinity();

// A value by a grid's null convention: above -1e32, finite and not the null value (NaN and both
// infinities never are one). Loops that hold the null value in a local test cells with this;
// GridDataDB::HoldsValue is it for the grid's own null value.
inline bool IsGridValue(float value, float nullValue) {
  return (value > kGridNull) & (value < kGridAboveValues) & (value != nullValue);
}

// A cell the grid statistics keep: inside +-1e30, neither the null value nor DUMMY. The bitwise
// "and" keeps the scans that test every cell free of branches.
inline bool KeepsValue(float value, float nullValue) {
  return (value > -1e30f) & (value < 1e30f) & (value != nullValue) & (value != DUMMY);
}

// The first 168 bytes of a .grd file.
struct GrdHeader {
  std::int32_t ES = 0;                       // cell storage code (bytes per cell)
  std::int32_t SF = 0;                       // data type code
  std::int32_t NE = 0;                       // columns
  std::int32_t NV = 0;                       // rows
  std::int32_t KX = 0;                       // 1: row 0 is the southern row; -2: the northern row
  double DE = 0;                             // cell size east
  double DV = 0;                             // cell size north
  double X0 = 0;                             // easting of the centre of column 0
  double Y0 = 0;                             // northing of the centre of row 0
  std::array<std::uint8_t, 108> reserved{};  // kept as read and written back
  float IZMIN = 0;                           // stored minimum
  float IZMAX = 0;                           // stored maximum

  // Copies every field but the reserved bytes, which stay as they are.
  void CopyLayoutFrom(const GrdHeader& other);
};

// Decimals of the cell centres an XYZ text writes: a thousandth of the smaller cell side at least
// (one at least), and the decimals the origin and cell size carry when those are a few more.
int XyzCoordinateDecimals(const GrdHeader& header);

// True when ES, SF, NE, NV and KX are all equal.
bool SameGridLayout(const GrdHeader& a, const GrdHeader& b);
// True when both DE and DV are equal (exact comparison).
bool SameCellSize(const GrdHeader& a, const GrdHeader& b);
// True when the header's IZMIN and IZMAX give a range to use: they differ and both are finite
// (a file may store NaN or an infinity there).
bool HoldsStoredRange(const GrdHeader& header);

// A rectangle in world coordinates.
struct WorldRange {
  double minEast = 0;
  double maxEast = 0;
  double minNorth = 0;
  double maxNorth = 0;
};

// The 4,096-bin histogram that drives histogram-equalised colouring.
class GridHistogram {
 public:
  static constexpr int kBins = 4096;
  // Bytes of a complete .hst file: 2 unused, min, max and the table.
  static constexpr std::int64_t kHstFileSize = 2 + 4 + 4 + 4 * kBins;

  GridHistogram() { Clear(); }

  // Zeroes the three tables and clears the read-from-file flag only.
  void Clear();
  // Zeroes the render counts.
  void ClearRenderCounts();
  // Takes the file name, loaded and equalise flags, range and the three tables of other.
  void CopyFrom(const GridHistogram& other);
  // Reads a .hst file once (true at once when already loaded). A missing hstPath falls back to
  // the grid path cut at its first ".grd" (else ".ers", ignoring case) plus ".hst". The
  // histogram is loaded only when the whole file was read; a short file changes nothing.
  bool LoadHst(const std::string& hstPath, const std::string& gridPath);
  // The grid's own histogram file: gridPath cut at its first ".grd" (else ".ers", ignoring case)
  // plus ".hst"; "" when it has neither.
  static std::string OwnHstPath(const std::string& gridPath);

  std::string fileName;
  bool loaded = false;
  bool equalise = false;
  float min = 1e32f;
  float max = -1e32f;
  // While a build runs the bin counts, afterwards the equalisation table (0 to 4,096).
  std::array<std::int32_t, kBins> table{};
  // Cells per bin of the last paint or count.
  std::array<std::int32_t, kBins> counts{};
  // The range those counts were binned over: the display range of a linear paint, the histogram
  // range of an equalised one (countsMin above countsMax before the first paint or count).
  float countsMin = 1e32f;
  float countsMax = -1e32f;
  // Where a chart of the counts places its bars: the range they were binned over, or the
  // histogram range before any paint or count.
  std::pair<float, float> CountsRange() const;
  std::array<std::int32_t, kBins> cumulative{};
  std::string colourTableName;
  bool inverted = false;
  bool readFromFile = false;
};

// The window side of a grid: its image, clean image and markers. The core only tells it when
// the image size changes and asks it for a sibling when a grid is copied.
class GridDisplay {
 public:
  virtual ~GridDisplay() = default;
  // A new display owned by the same window, for a copy of the grid.
  virtual std::unique_ptr<GridDisplay> MakeSibling() const = 0;
  // The grid sized its image to width x height pixels after reading the file at path.
  virtual void ImageSized(int width, int height, const std::string& path) = 0;
  // The image a render paints into and the copy of it kept without overlays; null when the
  // display keeps no images. The render sizes them.
  virtual QImage* PaintImage() { return nullptr; }
  virtual QImage* CleanPaintImage() { return nullptr; }
  // Runs a render of rows rows; rowsDone counts the rows finished so far (from any thread).
  // A display with a progress bar shows it meanwhile; the default just runs the work.
  virtual void RunRender(int rows, const std::atomic<std::int64_t>& rowsDone,
                         const std::function<void()>& work) {
    (void)rows;
    (void)rowsDone;
    work();
  }
  // The images hold a new picture.
  virtual void Painted() {}
};

class GridDataDB {
 public:
  // A grid without display; reads fileName at once when load is set.
  GridDataDB(const std::string& fileName, bool load);
  // A grid shown by a window: display receives the image changes. Not loaded.
  explicit GridDataDB(std::unique_ptr<GridDisplay> display);
  // A copy that takes other's options, ranges, header and histogram and reads other's file
  // again; it is loaded only when that reading succeeds.
  explicit GridDataDB(const GridDataDB& other);
  GridDataDB& operator=(const GridDataDB&) = delete;
  ~GridDataDB();

  // Turns this grid into a loaded grid of other's geometry with every cell other's null value.
  // The calculated range is marked stale so a save takes it from the cells. False (and a
  // message) when the cells cannot be allocated.
  bool MakeEmptyLike(const GridDataDB& other);
  // Sets the file name, its description (no fallback folder) and the extension (dot included,
  // case kept).
  void SetFileName(const std::string& path);

  // NE x NV, in 64 bits.
  std::int64_t CellCount() const;
  void FillCells(float value);
  // The null convention: a finite value above -1e32 that differs from the null value.
  bool HoldsValue(float value) const { return IsGridValue(value, nullValue); }
  // The cell's value; kGridNull outside 0..NE-1 x 0..NV-1.
  float CellValue(int column, int row) const;
  // The cell's value without a range check.
  float CellAt(int column, int row) const {
    return cells[static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * header.NE];
  }
  // Centre of a column / row; the null value outside the grid.
  double ColumnToEasting(int column) const;
  double RowToNorthing(int row) const;
  // The column / row whose cell holds the coordinate (edges included); -1 outside the image
  // ranges. The far edge itself gives NE (NV), which CellValue treats as outside.
  int EastingToColumn(double easting) const;
  int NorthingToRow(double northing) const;
  // The value at a map position; kGridNull outside the grid and for an infinite or NaN cell.
  float SampleAt(double easting, double northing) const;

  // The decimals the grid's coordinates are shown with: CoordinateDecimals (grid_texts.h) of the
  // finer cell side.
  int CoordinateDecimals() const;
  // The geodesic measure of a longitude and latitude grid on its datum; none for other grids.
  std::optional<Geodesic> GeodesicMeasure() const;

  // Image pixel to cell; pixel row 0 is the top (northern) row of the grid.
  int PixelToColumn(int x) const;
  int PixelToRow(int y) const;
  // The value under a pixel; kGridNull for an image without width.
  float ValueAtPixel(int x, int y) const;
  // What the mouse read-out shows of a pixel: the map point at the pixel's centre and the value
  // of the cell that holds that point, so the two always belong to one cell. Outside the image
  // (or for an image without size) the point is kGridNull both ways and the value kGridNull.
  struct PixelReading {
    double east = kGridNull;
    double north = kGridNull;
    float value = kGridNull;
  };
  PixelReading ReadPixel(int x, int y) const;
  // The map coordinate of a pixel as ReadPixel takes it (the pixel's centre), for profile ends
  // and digitised vertices; kGridNull (and outside set) when the pixel lies outside the image.
  double PixelToEasting(int x);
  double PixelToNorthing(int y);

  // The scanned cells hold no value at all (every one null): no range, histogram or figure
  // describes them. False while the cells were not scanned.
  bool HoldsNoValue() const { return minMaxComputed && !(calcMin <= calcMax); }
  // Grid ranges (cell centres) and image ranges (cell edges) from the header, when loaded.
  void ComputeRanges();
  // Scans the cells for the calculated range unless it is marked computed; the display range
  // takes the calculated range. Nothing when not loaded. A .grd load has scanned its cells
  // already, so this costs nothing after one.
  void ComputeMinMax();
  // Display range := IZMIN..IZMAX; falls back to ComputeMinMax when they are equal or not finite.
  void UseStoredMinMax();
  // Sizes the image to the largest rectangle of the grid's aspect inside the box.
  void FitImage(int boxWidth, int boxHeight);
  void FitWidth(int width);
  void FitHeight(int height);

  // Feeds the cells into the statistics unless they hold a computed result. The sums come from
  // the scan that found the calculated range while that range is marked computed (and the null
  // value is the same), else from a new scan.
  void FillStatistics();
  // Appends the text report (header fields, ranges, statistics) to lines.
  void WriteDetails(std::vector<std::string>& lines);
  // The two range blocks of the report, lines ending in CR LF.
  std::string GridRangesText() const;

  // Reads a .grd, .ers (with its data file) or .dbf grid, by extension ignoring case. Returns the
  // loaded flag; a loaded grid only takes the new name. Errors are shown through Prompts().
  bool LoadGridFile(const std::string& path);
  // Writes a .grd file. interactive: append ".grd", refuse the grid's own file, confirm an
  // overwrite (force skips both checks). False when nothing was written.
  bool SaveGrd(const std::string& path, bool interactive, bool force);
  // Writes "East,North,<base name>" and one line per cell that holds a value: the cell centre
  // with XyzCoordinateDecimals decimals and the value as the shortest text that reads back as
  // the cell's float. Written to XyzPath(path). False when nothing was written.
  bool SaveXyz(const std::string& path);
  // Where SaveXyz writes: path, or the grid's file name when it is empty, with ".xyz" appended
  // when missing.
  std::string XyzPath(const std::string& path) const;
  // histogram.LoadHst with the path and the grid's file name.
  bool LoadHistogramFile(const std::string& hstPath);

  // Loads the grid when needed, reads or builds the histogram, settles the display range and
  // paints. Null for an empty file name (or a grid without display images); the image unpainted
  // when the file is missing or cannot be read.
  QImage* LoadAndRender();
  // Paints the display's image from the cells (invert: load the colour table inverted), counts
  // the render counts, feeds the statistics, records the plan and copies the clean image.
  void RenderImage(bool invert);
  // Builds the histogram range and equalisation table from at most 513 x 513 sampled cells,
  // clipping tailPercent per cent at each end of a range taken from the display range.
  void BuildHistogram(double tailPercent);
  // Counts the render counts as a paint would, without painting; the histogram range is used
  // when the equalise flag or useHistogramRange is set.
  void CountHistogram(bool invert, bool useHistogramRange);
  // "luGREY" with the grey flag, else the colour file named by colourTableName when it exists,
  // else "luRAINBOW".
  std::string ColourTableSource() const;

  // ==== Histogram outputs and georeferenced images (grid_outputs.cpp, ui/histogram_image.cpp) ====
  // The histogram table as text: "Index,Value,Count,Cumilative,Value", then one line per bin
  // with its table entry, render count, cumulative entry and the value of the bin's lower edge
  // over the calculated range. An empty path means the grid's file name; "_histogram..xyz" is
  // appended unless the path ends in ".txt". False, after a message naming the file, when it
  // could not be written.
  bool SaveHistogramText(const std::string& path);
  // Builds and counts the histogram, sets the display range to the histogram range (or, with
  // statisticsRange, to the statistics' range), and writes the histogram chart with the mean
  // and standard-deviation bars and the statistics report as a 1,000 x 600 bitmap. An empty
  // path means the grid's file name; "_histogram.bmp" is appended unless it ends in ".bmp".
  // False, after a message naming the file, when it could not be written. (data/ui)
  bool SaveHistogramImage(const std::string& path, bool statisticsRange);
  // Pixels of the painted picture: NE and NV times the pixels per cell.
  int PaintedWidth() const;
  int PaintedHeight() const;
  // The texts that place a width x height picture of the image ranges on the map: the world
  // file, the BIL header and the MapInfo raster table (fileLine: the name its File line gives;
  // metadata: the display settings block of a table registering the grid file). The table
  // uses the grid's coordSys clause as it stands.
  std::string WorldFileText(int width, int height) const;
  std::string BilHeaderText(int width, int height) const;
  std::string RasterTabText(const std::string& fileLine, bool metadata, int width, int height) const;
  // Writes the raster table that registers the grid file itself (one pixel per cell, with the
  // metadata block). False, after a message naming the file, when it could not be written.
  bool SaveRasterTab(const std::string& path);
  // Writes the painted picture as a 24-bit bitmap, then its world file (".bmpw"), BIL header
  // (".hdr") and raster table (".tab") beside it. False when nothing or not all was written: the
  // grid has no picture (nothing is written), or the first failure stopped the sequence with a
  // message naming the file.
  bool SaveGeoreferencedImage(const std::string& imagePath);

  // ---- Polygon operations: an overlay's polygons applied to the cells ----
  // Each pass asks POLYGON::Contains of every cell point (through PolygonSweep) and drives the
  // display's progress. The forms taking a path load the path's vector layer themselves; the
  // forms taking polygons let a caller load a layer once for several grids.
  // Keeps the cells inside any polygon (keepInside) or nulls them (else), setting the others
  // (the cells inside) to -1e32, then logs "Cliped with overlay:". False, with nothing changed
  // or logged, when the overlay is missing or is no vector layer.
  bool ClipByPolygons(const std::string& overlay, bool keepInside);
  void ClipByPolygons(const POLYGONS& polygons, bool keepInside, const std::string& overlay);
  // Saves a clipped copy of the cells to path (no questions) and logs the clip as above; this
  // grid keeps its cells, so what its tile shows and what the other tools read stays the file's
  // grid. False when nothing was written.
  bool SaveClipped(const POLYGONS& polygons, bool keepInside, const std::string& overlay,
                   const std::string& path) const;
  // Statistics (k = 3) of the cells that hold a value by the grid's null convention, each added
  // once for every polygon whose containment of the cell point equals inside. Null when the overlay is missing or no vector
  // layer.
  std::unique_ptr<StatsCalculator> StatsInsidePolygons(const std::string& overlay, bool inside);
  std::unique_ptr<StatsCalculator> StatsInsidePolygons(const POLYGONS& polygons, bool inside);
  // Writes a grid of this geometry holding, in every cell inside a polygon, the last such
  // polygon's attribute index read as a number (-1e32 when it is none or missing), the null value
  // elsewhere. True when the output was written.
  bool GridFromPolygonAttribute(const std::string& overlay, int index, const std::string& output);
  bool GridFromPolygonAttribute(const POLYGONS& polygons, int index, const std::string& output);
  // One grid per text of attribute index, in this grid's folder (SplitOutputPath), holding the
  // cells inside the polygons of that text, null elsewhere; written in ascending name order. A
  // text no cell value falls in gives no output. False when the overlay is missing.
  bool SplitByPolygonAttribute(const std::string& overlay, int index);
  void SplitByPolygonAttribute(const POLYGONS& polygons, int index);
  // "<folder><base name>_<attribute made safe as a name part><extension>" (".grd" for a grid read
  // from another format, since the output is written as a .grd).
  std::string SplitOutputPath(const std::string& attribute) const;
  // The folder of the grid's file name with its trailing "/" (the file description's folder for a
  // name without one); the polygon operations write their outputs there.
  std::string Folder() const;
  // Appends the four-line block of an operation to "GridOpperation.log" in the grid's folder,
  // whole or not at all; a failure is shown through the prompts and gives false.
  bool LogOperation(const std::string& text);

  // Grid tools: difference, class separation, sun-angle grid, ternary image (data/grid/grid_tools.h).
  // A := A - B cell by cell, null where either grid's cell is null by its own grid's convention;
  // the range, IZMIN/IZMAX and the histogram follow. False (nothing changed) when a grid is not
  // loaded, when the geometries differ (after a message) and when the origins lie apart and the
  // user does not confirm (MayCombineCells, grid_tools.h).
  bool Difference(const GridDataDB& other);
  // Writes one grid per class of the class grid into folder ("" the current one): this grid's
  // cells where the class cell holds that class, null elsewhere. Classes are handled in name
  // order, as many output grids at a time as fit batchBytes. True when the class file is missing
  // (nothing written) or every output was written; false when the grids differ in size (after a
  // message), a write failed or the user stopped the run (the outputs written so far stay).
  bool SeparateByClassGrid(const std::string& classPath, const std::string& folder = "",
                           std::int64_t batchBytes = std::int64_t{2} << 30);
  // Writes the sun-angle grid of the azimuth's sector beside the grid file and keeps it as the
  // companion. False when the companion already stands close to the request, or the write failed.
  bool MakeSunAngleGrid(int azimuth, int inclination);
  // This grid red, the others green and blue, into image (NE x NV squares of pixelsPerCell).
  // False (image untouched) when the geometries differ or the origins lie apart and the user does
  // not confirm (MayCombineCells); false when a grid is not loaded.
  bool MakeTernaryImage(const GridDataDB& green, const GridDataDB& blue, QImage& image) const;

  // Cells, NE x NV, index column + row x NE, row 0 the southern row.
  GridCells cells;
  bool loaded = false;
  // Cleared by whoever changes the cells: the calculated range and the sums the statistics
  // take are then scanned again.
  bool minMaxComputed = false;
  bool sunAngle = false;
  bool loadCompanion = false;
  std::string colourTableName;
  COLOURS colours;
  MAPPLAN plan;  // screen pixels to the image ranges, recorded by each paint
  float displayMin = 1e32f;
  float displayMax = -1e32f;
  GridHistogram histogram;
  std::string coordSys;  // MapInfo CoordSys clause
  // What the grid file says of its coordinates (an .ers header does, a .grd does not): longitude
  // and latitude in degrees on datum (its name as written), or lengths in lengthUnit ("m", or ""
  // when unknown).
  bool lonLat = false;
  std::string datum;
  std::string lengthUnit;
  float nullValue = kGridNull;
  GrdHeader header;
  std::int64_t dataOffset = 0;  // first cell in an .ers data file
  std::unique_ptr<GridDataDB> sunAngleCompanion;
  bool outside = false;
  std::string fileName;
  AFile file;  // description of the grid file
  std::string extension;
  bool invertColour = false;
  bool greyScale = false;
  bool rangeFromCells = false;
  bool setLimits = false;
  bool customNull = false;
  bool rebuildEqualisation = false;
  float calcMin = 1e32f;
  float calcMax = -1e32f;
  int pixelsPerCell = 1;
  WorldRange gridRanges;
  WorldRange imageRanges;
  int imageWidth = 0;
  int imageHeight = 0;
  std::unique_ptr<GridDisplay> display;
  GridStatistics statistics;

  // ---- Overlays and profiles (grid_overlays.cpp in data/ui, grid_profile.cpp) ----
  // Vector layers drawn over the image, each in the grid's frame: the image ranges spread over
  // the whole image, one scale per axis. The tenement slot of a window grid starts with an empty
  // layer.
  OverlaySlot TenementLayer;  // tenement table of the chosen map zone
  OverlaySlot OverlayLayer;   // the overlay table, then the ".con" file when that is shown too
  OverlaySlot IpdLayer;       // the first ".ipd" file of the grid's folder
  // Each loads an existing file into its slot (reusing the slot's layer while the file is
  // unchanged) and draws it at once; a missing file changes nothing.
  void LoadTenementOverlay(const std::string& path);
  void LoadOverlay(const std::string& path);
  void LoadIpdOverlay(const std::string& path);
  // Draws a loaded vector layer over the image without labels, caption or background; nothing
  // for a null layer or one that is no vector layer.
  void DrawOverlay(TabGrid* layer);
  // Draws the polygon over the image in its own colour, closed, with its vertex marks.
  void DrawPolygonOverlay(const POLYGON* polygon);
  // The image ranges onto an image of width x height pixels, one scale per axis.
  MAPPLAN ImagePlan(int width, int height) const;
  // Puts the clean image back into the image, dropping everything drawn over it since the render.
  void RestoreCleanImage();

  // The last profile sampled across this grid; null before the first. A copy of the grid shares
  // its source's profile.
  std::shared_ptr<VECTOR> profile;
  // Replaces the profile by the samples of line: one every DE along it from its start (the end
  // itself never sampled), cells without a value leaving gaps; at most kMaxProfileSamples
  // samples, evenly spread, when DE is finer than that. A line never computed leaves no profile.
  // Each sample's distance is its distance from the start along the line in the grid's units or,
  // on a longitude and latitude grid, the geodesic distance in metres (GeodesicMeasure).
  void SampleProfile(const VECTOR& line);
  // Draws the profile's line over the image, first restored from the clean image when
  // fromClean (the overlays go with it); nothing without a profile.
  void DrawProfile(bool fromClean = true);

 private:
  // What a copy and an empty grid like other both take: ranges, display options, histogram,
  // file name, null value, header layout and a sibling of other's display.
  void CopySettingsFrom(const GridDataDB& other);
  // Clears the statistics and feeds them every cell.
  void FeedStatistics();
  // Loads the colour table and sets its ranges for a paint or count; returns the colouring range.
  std::pair<float, float> PrepareColours(bool invert, bool histogramRange);
  // The cells, layout and null value for a paint or count over the colouring range low..high.
  GridPaintInput PaintInput(float low, float high) const;
  // Resizes the cells to NE x NV; false (with the memory message) when that fails.
  bool AllocateCells();
  // Scans the cells for the calculated range and the statistics' sums in one pass and marks the
  // range computed.
  void ScanCellRange();
  // Keeps a summary of the cells as they are now and takes its range as the calculated one.
  void HoldSummary(const CellSummary& summary);
  // The summary of the last scan while it still describes the cells, else nullptr.
  const CellSummary* HeldSummary() const;
  // Pixels per cell from the grid size and the image sized to match.
  void SizeImageForCells();
  void SetImageSize(int width, int height);
  // The three readers; each validates its header against the file size before allocating.
  bool ReadGrd(const std::string& path);
  bool ReadErs(const std::string& path);
  bool ReadDbf(const std::string& path);

  CellSummary summary_;
  bool summaryHeld_ = false;
  float summaryNull_ = kGridNull;
};

}  // namespace tessaro
