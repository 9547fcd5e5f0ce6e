#include "data/grid/grid_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <optional>

#include "data/grid/grid_texts.h"
#include "data/mapinfo/tab_grid.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

// Doubles and widened floats in the report: up to 15 significant digits, exponent without
// sign padding ("1E32", "1E-5").
std::string GeneralNumber(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string text = buffer;
  const auto e = text.find('E');
  if (e == std::string::npos) return text;
  std::string exponent = text.substr(e + 1);
  const bool negative = !exponent.empty() && exponent[0] == '-';
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.erase(0, 1);
  exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
  return text.substr(0, e + 1) + (negative ? "-" : "") + exponent;
}

// Truncates toward zero; nullopt when the value is no finite int.
std::optional<int> ToPixelCount(double value) {
  if (!std::isfinite(value) || value < std::numeric_limits<int>::min() ||
      value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(value);
}

// A ratio usable for sizing: finite and not zero.
bool UsableRatio(float ratio) { return std::isfinite(ratio) && ratio != 0; }

// Position of value inside [low, high] scaled to count parts, truncated; -1 outside.
int CellIndexIn(double value, double low, double high, int count) {
  if (!(value >= low && value <= high) || !(high > low)) return -1;
  return static_cast<int>((value - low) / (high - low) * count);
}

}  // namespace

void GrdHeader::CopyLayoutFrom(const GrdHeader& other) {
  const auto keep = reserved;
  *this = other;
  reserved = keep;
}

bool SameGridLayout(const GrdHeader& a, const GrdHeader& b) {
  return a.ES == b.ES && a.SF == b.SF && a.NE == b.NE && a.NV == b.NV && a.KX == b.KX;
}

bool SameCellSize(const GrdHeader& a, const GrdHeader& b) { return a.DE == b.DE && a.DV == b.DV; }

void GridHistogram::Clear() {
  table.fill(0);
  counts.fill(0);
  cumulative.fill(0);
  readFromFile = false;
}

void GridHistogram::ClearRenderCounts() { counts.fill(0); }

void GridHistogram::CopyFrom(const GridHistogram& other) {
  fileName = other.fileName;
  loaded = other.loaded;
  equalise = other.equalise;
  min = other.min;
  max = other.max;
  table = other.table;
  counts = other.counts;
  countsMin = other.countsMin;
  countsMax = other.countsMax;
  cumulative = other.cumulative;
}

std::pair<float, float> GridHistogram::CountsRange() const {
  if (countsMin > countsMax) return {min, max};
  return {countsMin, countsMax};
}

GridDataDB::GridDataDB(const std::string& name, bool load) {
  SetFileName(name);
  if (load) LoadGridFile(name);
}

GridDataDB::GridDataDB(std::unique_ptr<GridDisplay> gridDisplay) : display(std::move(gridDisplay)) {
  SetFileName("");
  TenementLayer.layer = std::make_unique<TabGrid>();
}

GridDataDB::GridDataDB(const GridDataDB& other) {
  CopySettingsFrom(other);
  minMaxComputed = other.minMaxComputed;
  TenementLayer.layer = std::make_unique<TabGrid>();
  profile = other.profile;
  LoadGridFile(other.fileName);
}

GridDataDB::~GridDataDB() = default;

void GridDataDB::CopySettingsFrom(const GridDataDB& other) {
  calcMin = other.calcMin;
  calcMax = other.calcMax;
  displayMin = other.displayMin;
  displayMax = other.displayMax;
  histogram.CopyFrom(other.histogram);
  invertColour = other.invertColour;
  rangeFromCells = other.rangeFromCells;
  SetFileName(other.fileName);
  nullValue = other.nullValue;
  greyScale = other.greyScale;
  gridRanges = other.gridRanges;
  imageRanges = other.imageRanges;
  header.CopyLayoutFrom(other.header);
  lonLat = other.lonLat;
  datum = other.datum;
  lengthUnit = other.lengthUnit;
  extension = other.extension;
  if (other.display) display = other.display->MakeSibling();
}

bool GridDataDB::MakeEmptyLike(const GridDataDB& other) {
  sunAngle = false;
  CopySettingsFrom(other);
  // The cells will be filled by the caller, so the source's range says nothing about them.
  minMaxComputed = false;
  pixelsPerCell = other.pixelsPerCell;
  imageWidth = other.imageWidth;
  imageHeight = other.imageHeight;
  sunAngleCompanion.reset();
  statistics.Clear();
  outside = false;
  loaded = false;
  TenementLayer = OverlaySlot();
  TenementLayer.layer = std::make_unique<TabGrid>();
  profile.reset();
  if (!AllocateCells()) return false;
  FillCells(other.nullValue);
  loaded = true;
  return true;
}

bool GridDataDB::AllocateCells() {
  cells = GridCells();
  summaryHeld_ = false;
  if (header.NE <= 0 || header.NV <= 0) return false;
  try {
    cells.resize(static_cast<std::size_t>(CellCount()));
  } catch (const std::bad_alloc&) {
    cells = {};
    ShowError("Not enough memory to allocate buffer");
    return false;
  } catch (const std::length_error&) {
    cells = {};
    ShowError("Not enough memory to allocate buffer");
    return false;
  }
  return true;
}

void GridDataDB::SetFileName(const std::string& path) {
  fileName = path;
  file.SetPath(path, "");
  extension = file.Ext;
}

std::int64_t GridDataDB::CellCount() const {
  return static_cast<std::int64_t>(header.NE) * static_cast<std::int64_t>(header.NV);
}

void GridDataDB::FillCells(float value) { std::fill(cells.begin(), cells.end(), value); }

float GridDataDB::CellValue(int column, int row) const {
  if (column < 0 || column >= header.NE || row < 0 || row >= header.NV) return kGridNull;
  const auto index = static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * header.NE;
  return index < cells.size() ? cells[index] : kGridNull;
}

double GridDataDB::ColumnToEasting(int column) const {
  if (column < 0 || column >= header.NE) return nullValue;
  return column * header.DE + header.X0;
}

double GridDataDB::RowToNorthing(int row) const {
  if (row < 0 || row >= header.NV) return nullValue;
  return row * header.DV + header.Y0;
}

int GridDataDB::EastingToColumn(double easting) const {
  return CellIndexIn(easting, imageRanges.minEast, imageRanges.maxEast, header.NE);
}

int GridDataDB::NorthingToRow(double northing) const {
  return CellIndexIn(northing, imageRanges.minNorth, imageRanges.maxNorth, header.NV);
}

float GridDataDB::SampleAt(double easting, double northing) const {
  const float value = CellValue(EastingToColumn(easting), NorthingToRow(northing));
  // Points go on to texts and files: an infinite or NaN cell leaves as the null it is.
  return std::isfinite(value) ? value : kGridNull;
}

int GridDataDB::PixelToColumn(int x) const {
  if (imageWidth <= 0) return 0;
  const float position = static_cast<float>(static_cast<double>(x) / imageWidth * header.NE);
  return ToPixelCount(position).value_or(-1);
}

int GridDataDB::PixelToRow(int y) const {
  if (imageHeight <= 0) return -1;
  const auto fromTop = ToPixelCount(static_cast<double>(y) / imageHeight * header.NV);
  return fromTop ? header.NV - *fromTop - 1 : -1;
}

float GridDataDB::ValueAtPixel(int x, int y) const {
  if (imageWidth <= 0) return kGridNull;
  return CellValue(PixelToColumn(x), PixelToRow(y));
}

namespace {

// The map point at the centre of pixel x (y) of an image of width (height) pixels spread over
// the image ranges: the one mapping of pixels to the map, so a read-out, a profile end and a
// digitised vertex taken at one pixel all name the same cell.
double PixelCentreEasting(const WorldRange& ranges, int x, int width) {
  return ranges.minEast + (x + 0.5) / width * (ranges.maxEast - ranges.minEast);
}

double PixelCentreNorthing(const WorldRange& ranges, int y, int height) {
  return ranges.maxNorth - (y + 0.5) / height * (ranges.maxNorth - ranges.minNorth);
}

}  // namespace

GridDataDB::PixelReading GridDataDB::ReadPixel(int x, int y) const {
  PixelReading reading;
  if (x < 0 || y < 0 || x >= imageWidth || y >= imageHeight) return reading;
  reading.east = PixelCentreEasting(imageRanges, x, imageWidth);
  reading.north = PixelCentreNorthing(imageRanges, y, imageHeight);
  reading.value = SampleAt(reading.east, reading.north);
  return reading;
}

double GridDataDB::PixelToEasting(int x) {
  outside = x < 0 || x >= imageWidth;
  return outside ? kGridNull : PixelCentreEasting(imageRanges, x, imageWidth);
}

double GridDataDB::PixelToNorthing(int y) {
  outside = y < 0 || y >= imageHeight;
  return outside ? kGridNull : PixelCentreNorthing(imageRanges, y, imageHeight);
}

int GridDataDB::CoordinateDecimals() const {
  return tessaro::CoordinateDecimals(std::min(std::fabs(header.DE), std::fabs(header.DV)), lonLat);
}

std::optional<Geodesic> GridDataDB::GeodesicMeasure() const {
  if (!lonLat) return std::nullopt;
  // MapInfo's numbers of the datums grids are commonly given on; any other is measured on WGS 84,
  // whose ellipsoid differs from theirs by far less than a profile's sampling step.
  static const std::pair<const char*, int> kDatums[] = {
      {"wgs84", 104}, {"gda94", 116}, {"nad83", 74}, {"nad27", 62}, {"agd66", 12}, {"agd84", 13}};
  std::string key;
  for (const char c : datum)
    if (std::isalnum(static_cast<unsigned char>(c))) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  int number = 104;
  for (const auto& [name, code] : kDatums)
    if (key == name) number = code;
  return Geodesic::ForCoordSys("CoordSys Earth Projection 1, " + std::to_string(number));
}

void GridDataDB::ComputeRanges() {
  if (!loaded) return;
  const auto& h = header;
  if (h.KX != 1 && h.KX != -2) return;
  gridRanges.minEast = h.X0;
  gridRanges.maxEast = (h.NE - 1) * h.DE + h.X0;
  imageRanges.minEast = h.X0 - h.DE * 0.5;
  imageRanges.maxEast = h.NE * h.DE + imageRanges.minEast;
  if (h.KX == 1) {
    gridRanges.minNorth = h.Y0;
    gridRanges.maxNorth = (h.NV - 1) * h.DV + h.Y0;
    imageRanges.minNorth = h.Y0 - h.DV * 0.5;
    imageRanges.maxNorth = h.NV * h.DV + imageRanges.minNorth;
  } else {
    // Row 0 is the northern row and DV is negative.
    gridRanges.maxNorth = h.Y0;
    gridRanges.minNorth = (h.NV - 1) * h.DV + h.Y0;
    imageRanges.maxNorth = h.Y0 - h.DV * 0.5;
    imageRanges.minNorth = h.NV * h.DV + imageRanges.maxNorth;
  }
}

void GridDataDB::ScanCellRange() { HoldSummary(SummariseCells(cells, nullValue)); }

void GridDataDB::HoldSummary(const CellSummary& summary) {
  summary_ = summary;
  summaryNull_ = nullValue;
  summaryHeld_ = true;
  calcMin = summary.rangeMin;
  calcMax = summary.rangeMax;
  minMaxComputed = true;
}

const CellSummary* GridDataDB::HeldSummary() const {
  const bool current = summaryHeld_ && minMaxComputed && summaryNull_ == nullValue &&
                       summary_.cells == static_cast<std::int64_t>(cells.size());
  return current ? &summary_ : nullptr;
}

void GridDataDB::ComputeMinMax() {
  if (!loaded) return;
  if (!minMaxComputed) ScanCellRange();
  displayMin = calcMin;
  displayMax = calcMax;
}

bool HoldsStoredRange(const GrdHeader& header) {
  return header.IZMIN != header.IZMAX && std::isfinite(header.IZMIN) && std::isfinite(header.IZMAX);
}

void GridDataDB::UseStoredMinMax() {
  if (loaded && HoldsStoredRange(header)) {
    displayMin = header.IZMIN;
    displayMax = header.IZMAX;
    return;
  }
  ComputeMinMax();
}

void GridDataDB::SetImageSize(int width, int height) {
  imageWidth = width;
  imageHeight = height;
  if (display) display->ImageSized(width, height, fileName);
}

void GridDataDB::SizeImageForCells() {
  const int larger = std::max(header.NE, header.NV);
  if (larger < 200)
    pixelsPerCell = 4;
  else if (larger < 1000)
    pixelsPerCell = 2;
  const auto width = static_cast<std::int64_t>(header.NE) * pixelsPerCell;
  const auto height = static_cast<std::int64_t>(header.NV) * pixelsPerCell;
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  SetImageSize(static_cast<int>(std::min(width, kMax)), static_cast<int>(std::min(height, kMax)));
}

void GridDataDB::FitImage(int boxWidth, int boxHeight) {
  if (boxHeight == 0) return;
  const float cellAspect = static_cast<float>(header.DE / header.DV);
  const float countAspect = static_cast<float>(static_cast<double>(header.NE) / header.NV);
  const float boxAspect = static_cast<float>(static_cast<double>(boxWidth) / boxHeight);
  if (cellAspect * countAspect < boxAspect)
    FitHeight(boxHeight);
  else
    FitWidth(boxWidth);
}

void GridDataDB::FitWidth(int width) {
  const float countAspect = static_cast<float>(static_cast<double>(header.NE) / header.NV);
  const float cellAspect = static_cast<float>(header.DE / header.DV);
  // A zero cell size or dimension gives no usable height; the image stays as it was.
  if (!UsableRatio(countAspect) || !UsableRatio(cellAspect)) return;
  if (const auto height = ToPixelCount(width / static_cast<double>(countAspect) / cellAspect))
    SetImageSize(width, *height);
}

void GridDataDB::FitHeight(int height) {
  const float countAspect = static_cast<float>(static_cast<double>(header.NV) / header.NE);
  const float cellAspect = static_cast<float>(header.DV / header.DE);
  if (!UsableRatio(countAspect) || !UsableRatio(cellAspect)) return;
  if (const auto width = ToPixelCount(height / static_cast<double>(countAspect) / cellAspect))
    SetImageSize(*width, height);
}

void GridDataDB::FillStatistics() {
  // A report asked for before any feed leaves an empty result marked computed; that must not
  // stop the first real feed.
  if (statistics.Computed() && statistics.Count() + statistics.Nulls() > 0) return;
  FeedStatistics();
}

void GridDataDB::FeedStatistics() {
  statistics.Clear();
  if (const CellSummary* held = HeldSummary())
    statistics.Take(*held, nullValue);
  else
    statistics.Fill(cells, nullValue);
}

std::string GridDataDB::GridRangesText() const {
  const int decimals = CoordinateDecimals();
  const auto at = [decimals](double value) { return CoordinateText(value, decimals); };
  return "\r\nGrid Ranges\r\n\tMin East: " + at(gridRanges.minEast) + "\tMax East: " + at(gridRanges.maxEast) +
         "\r\n\tMin North: " + at(gridRanges.minNorth) + "\tMax North: " + at(gridRanges.maxNorth) +
         "\r\nImage Ranges\r\n\tMin East: " + at(imageRanges.minEast) + "\tMax East: " + at(imageRanges.maxEast) +
         "\r\n\tMin North: " + at(imageRanges.minNorth) + "\tMax North: " + at(imageRanges.maxNorth) + "\r\n";
}

void GridDataDB::WriteDetails(std::vector<std::string>& lines) {
  const auto& h = header;
  lines.push_back("---------------");
  lines.push_back("Grid File Name:  " + fileName);
  lines.push_back("  cellStorage;    " + std::to_string(h.ES));
  lines.push_back("  dataType;       " + std::to_string(h.SF));
  lines.push_back("  cellsPerLine;   " + std::to_string(h.NE));
  lines.push_back("  NoLines;        " + std::to_string(h.NV));
  lines.push_back("  Storage Type;   " + std::to_string(h.KX));
  lines.push_back("  xCellSize       " + GeneralNumber(h.DE));
  lines.push_back("  yCellSize       " + GeneralNumber(h.DV));
  lines.push_back("  XOrigin         " + GeneralNumber(h.X0));
  lines.push_back("  YOrigin         " + GeneralNumber(h.Y0));
  lines.push_back("  ReadMinVal      " + GridFigureText(h.IZMIN));
  lines.push_back("  ReadMaxVal      " + GridFigureText(h.IZMAX));
  // A range that was never widened by a value (min still above max) is no range at all: the cells
  // hold no value, or no histogram was built. Cells without a value have no histogram range either,
  // whatever fallback range the histogram was given.
  const auto bound = [this](float low, float high, float value, const char* none) {
    if (HoldsNoValue()) return std::string("none (no values)");
    return low <= high ? GridFigureText(value) : std::string(none);
  };
  if (minMaxComputed) {
    lines.push_back("  CalcMinVal      " + bound(calcMin, calcMax, calcMin, "none (no values)"));
    lines.push_back("  CalcMaxVal      " + bound(calcMin, calcMax, calcMax, "none (no values)"));
  }
  lines.push_back("  Histogram File; " + histogram.fileName);
  lines.push_back("  Hist Min Val    " + bound(histogram.min, histogram.max, histogram.min, "none"));
  lines.push_back("  Hist Max Val    " + bound(histogram.min, histogram.max, histogram.max, "none"));
  lines.push_back(GridRangesText());
  lines.push_back("---------------");
  lines.push_back("STATISTICS");
  std::string report;
  for (const auto& line : statistics.Report(cells)) report += line + "\r\n";
  lines.push_back(report);
  lines.push_back("---------------");
}

}  // namespace tessaro
