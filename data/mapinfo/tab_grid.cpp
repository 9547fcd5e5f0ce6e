#include "data/mapinfo/tab_grid.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string_view>

#include "data/table/tem_file.h"
#include "foundation/comma_text.h"
#include "foundation/conversions.h"
#include "foundation/parallel_blocks.h"
#include "platform/big_buffer.h"
#include "platform/mitab.h"

namespace tessaro {

namespace {

constexpr std::array<std::string_view, 8> kFeatureColumns = {
    "MI_ID", "MI_X", "MI_Y", "MI_part", "MI_vert", "MI_PenWidth", "MI_PenColour", "MI_PenPattern"};
constexpr std::string_view kItemIndexCaption = "MI_ItemIndex";

bool IsPointType(int type) {
  return type == mitab::kSymbolPoint || type == mitab::kFontPoint || type == mitab::kMultiPoint;
}

// A feature's style and values, taken once and shared by every row it gives.
void TakeFeature(mitab_feature feature, int fieldCount, POLYGON& polygon) {
  polygon.sourceType = mitab_c_get_type(feature);
  if (IsPointType(polygon.sourceType)) {
    // A point has no pen: its symbol's size and colour are what the writers give back to it.
    polygon.penWidth = mitab_c_get_symbol_size(feature);
    polygon.colour = mitab_c_get_symbol_color(feature);
  } else {
    polygon.penWidth = mitab_c_get_pen_width(feature);
    polygon.colour = mitab_c_get_pen_color(feature);
  }
  polygon.penPattern = mitab_c_get_pen_pattern(feature);
  polygon.attributes.reserve(static_cast<std::size_t>(fieldCount));
  for (int field = 0; field < fieldCount; ++field)
    polygon.attributes.push_back(mitab_c_get_field_as_string(feature, field));
}

// The text of an integer after text; returns text.
std::string& AppendInteger(std::string& text, long value) {
  char digits[24];
  return text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// into as if it had also been given every value part was given.
void Widen(MinMax& into, const MinMax& part) {
  into.min = std::min(into.min, part.min);
  into.max = std::max(into.max, part.max);
  into.count += part.count;
}

// Features a run of ids read on a core of its own holds at least: a run also opens the table.
constexpr int kFeaturesPerRun = 1024;

}  // namespace

// The rows of a vector table, planned while its features are read: per feature the text its
// rows share (values and id before the coordinates, pen after them), per part its vertices.
// A table is read in runs of ids, one plan per run, joined in id order.
struct TabGrid::RowPlan {
  struct Feature {
    std::size_t prefixBegin;  // in shared: "values,id," ...
    std::size_t suffixBegin;  // ... ",width,colour,pattern" up to the next feature's prefix
    std::size_t suffixEnd;
    std::size_t firstPart;
    std::size_t endPart;
    std::size_t firstRow;    // the plan's rows counted from 0
    const POLYGON* polygon;  // holding the parts' vertices
  };
  struct Part {
    int index;  // the part's index in the feature
    int count;  // its vertices
    std::size_t firstVertex;  // in the feature's polygon
  };
  std::string shared;
  std::vector<Feature> features;
  std::vector<Part> parts;
  std::size_t rows = 0;
  // What the run read: its features, the extents of their vertices, and whether the table
  // ended (or could not be read further) inside the run.
  POLYGONS read;
  MinMax xExtent;
  MinMax yExtent;
  bool ended = false;

  std::size_t RowsOf(const Feature& feature, bool perVertex) const {
    std::size_t count = 0;
    for (std::size_t p = feature.firstPart; p < feature.endPart; ++p)
      count += perVertex ? static_cast<std::size_t>(parts[p].count) : 1;
    return count;
  }
};

TabGrid::TabGrid() = default;

TabGrid::TabGrid(const std::string& filePath, bool rowPerVertex, bool headerOnlyMode, bool tabs,
                 bool loadAsText, bool autoFix, bool doNotLoad) {
  tabDelimited = tabs;
  headerOnly = headerOnlyMode;
  oneRowPerVertex = rowPerVertex;
  autoFixImage = autoFix;
  SetFolderFromPath();
  if (!doNotLoad) Load(filePath, loadAsText);
}

TabGrid::~TabGrid() = default;

void TabGrid::SetFolderFromPath() {
  if (!path.empty() && !FindExistingFile(path).empty())
    SplitPath(path, folder, fileName, baseName, extension);
}

void TabGrid::ForgetTable() {
  ClearLists();
  ClearRows();
  lasHeaderLines.clear();
  temHeader.reset();
  meshDefinition = mesh();
  isLas = isTem = false;
  statsMade = false;
}

void TabGrid::ClearFeatures() {
  ClearRows();
  features.clear();
}

void TabGrid::Load(const std::string& filePath, bool loadAsText) {
  path = filePath;
  loaded = vector = rasterIsGrid = storedFeatures = false;
  loadMark = true;
  labelFields.clear();
  labelFeatures = false;
  isDefinition = definitionAttached = false;
  headerRow = 0;
  firstDataRow = 1;
  coordSys.clear();
  file.SetPath(path, "");
  SplitPath(path, folder, fileName, baseName, extension);

  const bool mapInfo = file.HasExt(".tab") || file.HasExt(".mif");
  if (!loadAsText && file.HasExt(".con")) {
    if (LoadCon(path)) return;
    loaded = false;
  } else if (!loadAsText && file.HasExt(".ipd")) {
    LoadIpd(path);
    return;
  }
  if (loadAsText || !mapInfo) {
    FileGrid::Load(path);
    miXColumn = miYColumn = -1;
    return;
  }

  loaded = true;
  ForgetTable();
  features.clear();
  fields.clear();
  dataExtents.clear();
  const std::string existing = FindExistingFile(path);
  if (existing.empty()) return;
  MitabDatasetPtr dataset(mitab_c_open(existing));
  if (!dataset) {
    LoadRaster(existing);
    return;
  }
  LoadVectorTable(dataset.get());
}

void TabGrid::LoadVectorTable(MitabDataset* dataset) {
  vector = true;
  const int fieldCount = mitab_c_get_field_count(dataset);
  std::vector<std::string> header;
  header.reserve(static_cast<std::size_t>(fieldCount) + kFeatureColumns.size());
  for (int i = 0; i < fieldCount; ++i) {
    const std::string name = mitab_c_get_field_name(dataset, i);
    labelFields.push_back({name, i == 0});
    FieldType field;
    SetFieldName(field, name);
    field.typeCode = mitab_c_get_field_type(dataset, i);
    field.width = mitab_c_get_field_width(dataset, i);
    field.precision = mitab_c_get_field_precision(dataset, i);
    fields.push_back(std::move(field));
    header.push_back(name);
  }
  labelFields.push_back({std::string(kItemIndexCaption), false});
  labelFeatures = true;
  for (std::string_view column : kFeatureColumns) header.emplace_back(column);
  miXColumn = fieldCount + 1;
  miYColumn = fieldCount + 2;

  // A native .tab is read in runs of ids on all cores, each run on a handle of its own, while
  // the first handle works out the coordinate-system clause; the runs are joined in id order, so
  // the result is the one a single front-to-back read gives.
  const int lastId = mitab_c_get_last_id(dataset);
  const int runs = lastId > 0 ? std::clamp(lastId / kFeaturesPerRun, 1, std::max(WorkerThreads(), 1)) : 1;
  std::vector<RowPlan> plans(static_cast<std::size_t>(runs));
  const auto firstIdOf = [&](int run) {
    return static_cast<int>(1 + static_cast<std::int64_t>(lastId) * run / runs);
  };
  const auto readRun = [&](int run, mitab_handle handle) {
    RowPlan& plan = plans[static_cast<std::size_t>(run)];
    // The last run reads on to the end, as a single read does.
    const int end = run + 1 < runs ? firstIdOf(run + 1) : std::numeric_limits<int>::max();
    int id = mitab_c_next_feature_id(handle, runs == 1 ? -1 : firstIdOf(run) - 1);
    for (; id != -1 && id < end; id = mitab_c_next_feature_id(handle, id)) {
      MitabFeaturePtr feature(mitab_c_read_feature(handle, id));
      if (!feature) continue;
      auto polygon = std::make_unique<POLYGON>();
      TakeFeature(feature.get(), fieldCount, *polygon);
      PlanFeatureRows(feature.get(), id, *polygon, plan);
      plan.read.push_back(std::move(polygon));
    }
    plan.ended = id == -1;
  };
  std::vector<char> unread(plans.size(), 0);
  if (runs == 1) {
    coordSys = mitab_c_get_extended_mif_coordsys(dataset);
    readRun(0, dataset);
  } else {
    ParallelBlocks(runs + 1, 1, [&](std::int64_t block, std::int64_t, std::int64_t) {
      if (block == 0) {
        coordSys = mitab_c_get_extended_mif_coordsys(dataset);
        return;
      }
      const int run = static_cast<int>(block - 1);
      MitabDatasetPtr own(mitab_c_open_again(dataset));
      if (own)
        readRun(run, own.get());
      else
        unread[static_cast<std::size_t>(run)] = 1;
    });
  }
  // A run whose handle could not be opened is read on the first one.
  for (int run = 0; run < runs; ++run)
    if (unread[static_cast<std::size_t>(run)]) readRun(run, dataset);
  // Where the table ended inside a run, the runs after it hold nothing a single read would give.
  for (std::size_t run = 0; run + 1 < plans.size(); ++run)
    if (plans[run].ended) plans.resize(run + 1);

  std::size_t featureCount = 0;
  for (const RowPlan& plan : plans) featureCount += plan.read.size();
  features.reserve(featureCount);
  for (RowPlan& plan : plans) {
    if (!plan.read.empty()) {
      Widen(dataExtents[0], plan.xExtent);
      Widen(dataExtents[1], plan.yExtent);
    }
    std::move(plan.read.begin(), plan.read.end(), std::back_inserter(features));
    plan.read.clear();
  }
  BuildRows(header, plans);
}

void TabGrid::PlanFeatureRows(MitabFeature* feature, int id, POLYGON& polygon, RowPlan& plan) {
  RowPlan::Feature planned{};
  planned.prefixBegin = plan.shared.size();
  for (const std::string& value : polygon.attributes) {
    AppendQuotedField(plan.shared, value);
    plan.shared.push_back(',');
  }
  AppendInteger(plan.shared, id).push_back(',');
  planned.suffixBegin = plan.shared.size();
  // The table shows MapInfo's own colour number, as the source table holds it.
  AppendInteger(plan.shared.append(","), polygon.penWidth);
  AppendInteger(plan.shared.append(","), ColourToMapInfo(polygon.colour));
  AppendInteger(plan.shared.append(","), polygon.penPattern);
  planned.suffixEnd = plan.shared.size();
  planned.firstPart = plan.parts.size();
  planned.firstRow = plan.rows;
  planned.polygon = &polygon;

  const bool region = polygon.sourceType == mitab::kRegion;
  const int parts = mitab_c_get_parts(feature);
  std::size_t vertices = region ? static_cast<std::size_t>(parts) : 0;  // room for closing each ring
  for (int part = 0; part < parts; ++part)
    vertices += static_cast<std::size_t>(mitab_c_get_vertex_count(feature, part));
  polygon.points.reserve(vertices);
  for (int part = 0; part < parts; ++part) {
    const double* xs = nullptr;
    const double* ys = nullptr;
    const int count = mitab_c_get_vertices(feature, part, xs, ys);
    if (count <= 0) continue;
    polygon.BeginPart();
    plan.parts.push_back({part, count, static_cast<std::size_t>(polygon.Count())});
    for (int vertex = 0; vertex < count; ++vertex) {
      plan.xExtent.Add(xs[vertex]);
      plan.yExtent.Add(ys[vertex]);
    }
    polygon.AddPoints(xs, ys, static_cast<std::size_t>(count));
    plan.rows += oneRowPerVertex ? static_cast<std::size_t>(count) : 1;
    // Each ring of a region is closed on its own first vertex, so a hole never borrows the
    // outer ring's start.
    const FPoint first = polygon.points[static_cast<std::size_t>(polygon.partStarts.back())];
    if (region && !(polygon.points.back() == first)) polygon.AddPoint(first.x, first.y);
  }
  planned.endPart = plan.parts.size();
  plan.features.push_back(planned);
}

void TabGrid::BuildRows(const std::vector<std::string>& header, const std::vector<RowPlan>& plans) {
  // Names are quoted where they need it, so a blank inside a name keeps its column.
  const std::string headerLine = CommaText(header);
  std::size_t planned = 0;
  for (const RowPlan& plan : plans) planned += plan.rows;
  const std::size_t count = planned + 1;

  // The features are cut into pieces with about equal numbers of rows, about one piece per
  // core, none spanning two plans. Each feature's rows get room for the longest text they can
  // have; a piece writes its rows one after the other from where its first feature's room starts.
  struct Piece {
    const RowPlan* plan;
    std::size_t first;  // features [first, end) of the plan
    std::size_t end;
    std::size_t rowBase;  // the row of the plan's row 0
    std::size_t textBegin;
    std::size_t textEnd;
  };
  constexpr std::size_t kIntegerChars = 11;
  const std::size_t wanted =
      std::clamp<std::size_t>(planned / 8192, 1, static_cast<std::size_t>(std::max(WorkerThreads(), 1)));
  std::vector<Piece> pieces;
  std::size_t room = headerLine.size();
  std::size_t rowBase = 1;
  for (const RowPlan& plan : plans) {
    for (std::size_t f = 0; f < plan.features.size(); ++f) {
      const RowPlan::Feature& feature = plan.features[f];
      const std::size_t done = rowBase - 1 + feature.firstRow;
      if (f == 0 || (done * wanted >= planned * pieces.size() && f > pieces.back().first)) {
        if (!pieces.empty()) pieces.back().textEnd = room;
        pieces.push_back({&plan, f, f, rowBase, room, room});
      }
      pieces.back().end = f + 1;
      const std::size_t longest =
          feature.suffixEnd - feature.prefixBegin + 2 * kCanonicalNumberChars + 2 * kIntegerChars + 3;
      room += plan.RowsOf(feature, oneRowPerVertex) * longest;
    }
    rowBase += plan.rows;
  }
  if (!pieces.empty()) pieces.back().textEnd = room;

  auto text = std::make_shared<TextBuffer>();
  text->ResizeForOverwrite(room);  // each piece writes its own rows; gaps stay unread
  std::memcpy(text->data(), headerLine.data(), headerLine.size());
  LineStore::LineSpans spans;
  spans.resize(count);
  spans[0] = {0, headerLine.size()};
  rows.Fresh(count);
  {
    RowArena arena(text);
    RowSplitScratch scratch;
    rows[0] = SplitRow(headerLine, SplitRule::CommaText(), arena, false, scratch);
  }

  std::vector<int> widest(pieces.size() + 1, static_cast<int>(rows[0].Size()));
  ParallelBlocks(
      static_cast<std::int64_t>(pieces.size()), 1, [&](std::int64_t block, std::int64_t, std::int64_t) {
        const Piece& piece = pieces[static_cast<std::size_t>(block)];
        const RowPlan& plan = *piece.plan;
        RowArena arena(text, (piece.textEnd - piece.textBegin) / 2);
        RowSplitScratch scratch;
        char* out = text->data() + piece.textBegin;
        int wide = 0;
        char number[kCanonicalNumberChars];
        const auto put = [&](std::string_view bytes) {
          std::memcpy(out, bytes.data(), bytes.size());
          out += bytes.size();
        };
        const auto putInteger = [&](long value) { out = std::to_chars(out, out + kIntegerChars, value).ptr; };
        // The cells written after the prefix: x, y, part, vertex and the suffix's numbers.
        std::vector<CellSpan> known;
        std::vector<CellSpan> cellSpans;
        std::vector<CellSpan> suffixCells;  // the suffix's cells, from the suffix's start
        for (std::size_t f = piece.first; f < piece.end; ++f) {
          const RowPlan::Feature& feature = plan.features[f];
          const std::string_view prefix(plan.shared.data() + feature.prefixBegin,
                                        feature.suffixBegin - feature.prefixBegin);
          const std::string_view suffix(plan.shared.data() + feature.suffixBegin,
                                        feature.suffixEnd - feature.suffixBegin);
          suffixCells.clear();
          for (std::size_t k = 0; k < suffix.size(); ++k) {
            if (suffix[k] != ',') continue;
            const std::size_t next = suffix.find(',', k + 1);
            suffixCells.push_back({k + 1, next == std::string_view::npos ? suffix.size() : next});
          }
          // Every row of a feature starts with the same prefix. The first row is split in full;
          // when its cells are the prefix's and then exactly the numbers as written, the later
          // rows take the prefix's cells from it and add the written ones without a second scan
          // of their text. A quote in the prefix keeps the full split for every row.
          bool reuse = false;
          bool decided = prefix.find('"') != std::string_view::npos;
          std::size_t prefixCells = 0;
          std::size_t row = piece.rowBase + feature.firstRow;
          for (std::size_t p = feature.firstPart; p < feature.endPart; ++p) {
            const RowPlan::Part& part = plan.parts[p];
            const int vertices = oneRowPerVertex ? part.count : 1;
            for (int vertex = 0; vertex < vertices; ++vertex, ++row) {
              char* const line = out;
              const auto offset = [&] { return static_cast<std::size_t>(out - line); };
              const FPoint& point =
                  feature.polygon->points[part.firstVertex + static_cast<std::size_t>(vertex)];
              known.clear();
              put(prefix);
              std::size_t begin = offset();
              put(std::string_view(number, CanonicalNumberChars(point.x, number)));
              known.push_back({begin, offset()});
              *out++ = ',';
              begin = offset();
              put(std::string_view(number, CanonicalNumberChars(point.y, number)));
              known.push_back({begin, offset()});
              *out++ = ',';
              begin = offset();
              putInteger(part.index);
              known.push_back({begin, offset()});
              *out++ = ',';
              begin = offset();
              putInteger(vertex);
              known.push_back({begin, offset()});
              const std::size_t suffixAt = offset();
              put(suffix);
              for (const CellSpan& cell : suffixCells) known.push_back({suffixAt + cell.begin, suffixAt + cell.end});
              const std::string_view written(line, static_cast<std::size_t>(out - line));
              spans[row] = {static_cast<std::uint64_t>(line - text->data()), written.size()};
              CellRow cells;
              if (reuse) {
                cellSpans.resize(prefixCells);
                cellSpans.insert(cellSpans.end(), known.begin(), known.end());
                cells = arena.Refer(line, cellSpans);
              } else {
                cells = SplitRow(written, SplitRule::CommaText(), arena, true, scratch);
                if (!decided) {
                  decided = true;
                  const std::vector<CellSpan>& split = scratch.spans;
                  if (split.size() >= known.size()) {
                    prefixCells = split.size() - known.size();
                    reuse = std::equal(known.begin(), known.end(), split.begin() + static_cast<std::ptrdiff_t>(prefixCells),
                                       [](const CellSpan& a, const CellSpan& c) {
                                         return a.begin == c.begin && a.end == c.end;
                                       });
                    cellSpans.assign(split.begin(), split.begin() + static_cast<std::ptrdiff_t>(prefixCells));
                  }
                }
              }
              wide = std::max(wide, cells.Size());
              rows[row] = std::move(cells);
            }
          }
        }
        arena.Trim();
        ReleasePages(out, text->data() + piece.textEnd);
        widest[static_cast<std::size_t>(block) + 1] = wide;
      });
  columnCount = std::max(columnCount, *std::max_element(widest.begin(), widest.end()));
  rawLines.AdoptLines(std::move(text), std::move(spans));
  rowCount = rawLines.Size();
}

}  // namespace tessaro
