// Reading MapInfo tables: the table's field definitions, features with their MapInfo style and
// parts, and the coordinate-system clause.

#include <cpl_conv.h>
#include <cpl_string.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>

#include "platform/mitab_internal.h"

namespace tessaro {

using namespace mitab_detail;

namespace {

// A .tab is a short text; a .mif's definition ends at its "Data" line, well inside this.
constexpr std::size_t kDefinitionBytes = 1 << 20;

std::string ReadDefinitionText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text(kDefinitionBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// The first line of text starting with word (any case), "" when none.
std::string_view LineStartingWith(std::string_view text, std::string_view word) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    auto line = text.substr(pos, end - pos);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.size() >= word.size() && EQUALN(line.data(), word.data(), word.size())) return line;
    pos = end + 1;
  }
  return {};
}

FieldDefinition FieldFromOgr(OGRFieldDefnH field) {
  FieldDefinition definition;
  definition.name = OGR_Fld_GetNameRef(field);
  const int width = OGR_Fld_GetWidth(field);
  switch (OGR_Fld_GetType(field)) {
    case OFTString:
      definition.type = mitab::kChar;
      definition.width = width > 0 ? width : 254;
      break;
    case OFTInteger:
      definition.type = OGR_Fld_GetSubType(field) == OFSTInt16     ? mitab::kSmallInt
                        : OGR_Fld_GetSubType(field) == OFSTBoolean ? mitab::kLogical
                                                                   : mitab::kInteger;
      break;
    case OFTReal:
      definition.type = width > 0 ? mitab::kDecimal : mitab::kFloat;
      if (width > 0) {
        definition.width = width;
        definition.precision = OGR_Fld_GetPrecision(field);
      }
      break;
    case OFTDate: definition.type = mitab::kDate; break;
    case OFTTime: definition.type = mitab::kTime; break;
    case OFTDateTime: definition.type = mitab::kDateTime; break;
    default: definition.type = mitab::kInteger; break;
  }
  return definition;
}

// OGR's field mapping loses SmallInt, Logical and the Decimal/Float distinction, so the table's
// own definition gives the types where it matches OGR's field list.
std::vector<FieldDefinition> ReadFields(OGRLayerH layer, std::string_view definitionText) {
  const OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
  std::vector<FieldDefinition> fields;
  for (int i = 0; i < OGR_FD_GetFieldCount(definition); ++i)
    fields.push_back(FieldFromOgr(OGR_FD_GetFieldDefn(definition, i)));
  auto declared = ParseFieldBlock(definitionText);
  if (declared.size() != fields.size()) return fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    declared[i].name = fields[i].name;
    fields[i] = std::move(declared[i]);
  }
  return fields;
}

// The clause of the layer's system, with the bounds of the definition's "CoordSys" line.
std::string ReadCoordsys(OGRLayerH layer, std::string_view coordsysLine) {
  OGRSpatialReferenceH read = OGR_L_GetSpatialRef(layer);
  if (!read) return "";
  SrsPtr srs(OSRClone(read));
  UseDriverDatumNames(srs.get());
  char* clause = nullptr;
  if (OSRExportToMICoordSys(srs.get(), &clause) != OGRERR_NONE || !clause) {
    CPLFree(clause);
    return "";
  }
  std::string text = std::string("CoordSys ") + clause;
  CPLFree(clause);
  double bounds[4];
  if (ParseBounds(coordsysLine, bounds)) {
    char buffer[200];
    CPLsnprintf(buffer, sizeof buffer, " Bounds (%.15g, %.15g) (%.15g, %.15g)", bounds[0], bounds[1],
                bounds[2], bounds[3]);
    text += buffer;
  }
  return text;
}

// The code page of a MapInfo charset name ("" for Neutral and unknown names).
std::string CodePageOf(std::string_view charset) {
  static const std::pair<std::string_view, const char*> pages[] = {
      {"WindowsLatin1", "CP1252"}, {"WindowsLatin2", "CP1250"},     {"WindowsCyrillic", "CP1251"},
      {"WindowsGreek", "CP1253"},  {"WindowsTurkish", "CP1254"},    {"WindowsHebrew", "CP1255"},
      {"WindowsArabic", "CP1256"}, {"WindowsBalticRim", "CP1257"},  {"WindowsVietnamese", "CP1258"},
      {"WindowsThai", "CP874"},    {"WindowsJapanese", "CP932"},    {"WindowsSimpChinese", "CP936"},
      {"WindowsKorean", "CP949"},  {"WindowsTradChinese", "CP950"}, {"CodePage437", "CP437"},
      {"CodePage850", "CP850"},    {"CodePage852", "CP852"},        {"CodePage857", "CP857"},
      {"CodePage860", "CP860"},    {"CodePage861", "CP861"},        {"CodePage863", "CP863"},
      {"CodePage865", "CP865"},    {"CodePage866", "CP866"},        {"CodePage869", "CP869"},
      {"ISO8859_1", "ISO-8859-1"}, {"ISO8859_2", "ISO-8859-2"},     {"ISO8859_3", "ISO-8859-3"},
      {"ISO8859_4", "ISO-8859-4"}, {"ISO8859_5", "ISO-8859-5"},     {"ISO8859_6", "ISO-8859-6"},
      {"ISO8859_7", "ISO-8859-7"}, {"ISO8859_8", "ISO-8859-8"},     {"ISO8859_9", "ISO-8859-9"}};
  for (const auto& [name, page] : pages)
    if (EQUAL(std::string(name).c_str(), std::string(charset).c_str())) return page;
  return "";
}

// The charset of a .tab ("!charset X") or a .mif ("Charset \"X\"").
std::string_view CharsetOf(std::string_view definitionText) {
  auto line = LineStartingWith(definitionText, "!charset");
  if (line.empty()) line = LineStartingWith(definitionText, "Charset");
  const auto start = line.find_first_of(" \t");
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t' || line.front() == '"'))
    line.remove_prefix(1);
  std::size_t end = 0;
  while (end < line.size() && line[end] != '"' && line[end] != ' ' && line[end] != '\r' && line[end] != '\n')
    ++end;
  return line.substr(0, end);
}

// Texts back in the table's own bytes: the driver turns a code-page table's texts into UTF-8.
std::string OwnBytes(const char* text, const std::string& encoding) {
  if (encoding.empty()) return text;
  char* recoded = CPLRecode(text, CPL_ENC_UTF8, encoding.c_str());
  std::string bytes = recoded ? recoded : text;
  CPLFree(recoded);
  return bytes;
}

void AddPart(MitabFeature& feature, OGRGeometryH geometry) {
  const int count = OGR_G_GetPointCount(geometry);
  if (count <= 0) return;
  const std::size_t start = feature.x.size();
  feature.partStart.push_back(static_cast<int>(start));
  feature.x.resize(start + static_cast<std::size_t>(count));
  feature.y.resize(start + static_cast<std::size_t>(count));
  OGR_G_GetPoints(geometry, feature.x.data() + start, sizeof(double), feature.y.data() + start,
                  sizeof(double), nullptr, 0);
}

// Sections, rings and points become parts in order; collections give their members' parts.
void AddParts(MitabFeature& feature, OGRGeometryH geometry) {
  if (!geometry || OGR_G_IsEmpty(geometry)) return;
  switch (wkbFlatten(OGR_G_GetGeometryType(geometry))) {
    case wkbPoint:
    case wkbLineString:
    case wkbLinearRing: AddPart(feature, geometry); return;
    default: break;
  }
  const int members = OGR_G_GetGeometryCount(geometry);
  if (members == 0) {
    AddPart(feature, geometry);
    return;
  }
  for (int i = 0; i < members; ++i) AddParts(feature, OGR_G_GetGeometryRef(geometry, i));
}

int TypeOf(OGRGeometryH geometry, const Style& style) {
  if (!geometry) return mitab::kNoGeometry;
  switch (wkbFlatten(OGR_G_GetGeometryType(geometry))) {
    case wkbPoint:
      return style.hasLabel ? mitab::kText : style.fontSymbol ? mitab::kFontPoint : mitab::kSymbolPoint;
    case wkbLineString:
    case wkbMultiLineString: return mitab::kPolyline;
    case wkbPolygon:
    case wkbMultiPolygon: return mitab::kRegion;
    case wkbMultiPoint: return mitab::kMultiPoint;
    case wkbGeometryCollection: return mitab::kCollection;
    default: return OGR_G_GetDimension(geometry) == 2 ? mitab::kRegion : mitab::kPolyline;
  }
}

// A GDAL configuration option set for the calls this thread makes while the object lives.
class ThreadOption {
 public:
  ThreadOption(const char* key, const char* value) : key_(key) {
    const char* old = CPLGetThreadLocalConfigOption(key, nullptr);
    if (old) old_ = old;
    hadOld_ = old != nullptr;
    CPLSetThreadLocalConfigOption(key, value);
  }
  ~ThreadOption() { CPLSetThreadLocalConfigOption(key_, hadOld_ ? old_.c_str() : nullptr); }
  ThreadOption(const ThreadOption&) = delete;
  ThreadOption& operator=(const ThreadOption&) = delete;

 private:
  const char* key_;
  std::string old_;
  bool hadOld_ = false;
};

// The one place a table is opened for reading: its dataset and first layer, or null after
// setting the last error.
DatasetPtr OpenForReading(const std::string& path, OGRLayerH& layer) {
  EnsureGdal();
  QuietGdal quiet;
  // The driver reads a feature in a few small reads, each after a seek; through a small cache
  // of the table's files they cost a copy instead of a system call each.
  ThreadOption cache("VSI_CACHE", "TRUE");
  ThreadOption cacheSize("VSI_CACHE_SIZE", "1048576");
  static const char* const drivers[] = {"MapInfo File", nullptr};
  DatasetPtr dataset(GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
  if (!dataset || GDALDatasetGetLayerCount(dataset.get()) < 1) {
    if (dataset)
      SetLastError("No vector layer in " + path);
    else if (mitab_c_get_last_error().empty())
      SetLastError("Cannot open " + path);
    return nullptr;
  }
  layer = GDALDatasetGetLayer(dataset.get(), 0);
  return dataset;
}

// A native .tab keeps its records by id, 1 to the last id, deleted ones marked in place; any
// feature is read from there at the same cost. The last id of such a table, else 0 (a .mif,
// a view, a seamless table: read front to back).
int LastIdOfNativeTable(const std::string& path, OGRLayerH layer, std::string_view definitionText) {
  if (path.size() < 4 || !EqualsNoCase(std::string_view(path).substr(path.size() - 4), ".tab")) return 0;
  if (!OGR_L_TestCapability(layer, OLCRandomRead)) return 0;
  std::string_view type = LineStartingWith(definitionText, "Type");
  type.remove_prefix(std::min<std::size_t>(4, type.size()));
  while (!type.empty() && (type.front() == ' ' || type.front() == '\t')) type.remove_prefix(1);
  if (type.size() < 6 || !EqualsNoCase(type.substr(0, 6), "NATIVE")) return 0;
  std::string lower(definitionText);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find("isseamless") != std::string::npos) return 0;
  const GIntBig last = OGR_L_GetFeatureCount(layer, FALSE);
  return last > 0 && last < std::numeric_limits<int>::max() ? static_cast<int>(last) : 0;
}

}  // namespace

mitab_handle mitab_c_open(const std::string& path) {
  OGRLayerH layer = nullptr;
  DatasetPtr dataset = OpenForReading(path, layer);
  if (!dataset) return nullptr;
  QuietGdal quiet;
  auto handle = std::make_unique<MitabDataset>();
  handle->layer = layer;
  handle->dataset = std::move(dataset);
  handle->path = path;
  const std::string definitionText = ReadDefinitionText(path);
  handle->info->charset = std::string(CharsetOf(definitionText));
  if (handle->info->charset.empty()) handle->info->charset = "Neutral";
  if (OGR_L_TestCapability(handle->layer, OLCStringsAsUTF8))
    handle->info->encoding = CodePageOf(handle->info->charset);
  handle->info->fields = ReadFields(handle->layer, definitionText);
  for (auto& field : handle->info->fields) field.name = OwnBytes(field.name.c_str(), handle->info->encoding);
  // The clause takes a while to work out; it is made when first asked for.
  handle->coordsysLine = std::string(LineStartingWith(definitionText, "CoordSys"));
  handle->coordsysPending = true;
  handle->lastId = LastIdOfNativeTable(path, handle->layer, definitionText);
  return handle.release();
}

mitab_handle mitab_c_open_again(mitab_handle dataset) {
  if (!dataset || !dataset->layer || dataset->writing) return nullptr;
  OGRLayerH layer = nullptr;
  DatasetPtr reopened = OpenForReading(dataset->path, layer);
  if (!reopened) return nullptr;
  auto handle = std::make_unique<MitabDataset>();
  handle->layer = layer;
  handle->dataset = std::move(reopened);
  handle->path = dataset->path;
  handle->info = dataset->info;
  // The first handle may be making its clause on another thread: this one makes its own.
  handle->coordsysLine = dataset->coordsysLine;
  handle->coordsysPending = true;
  // Another file in its place since the first opening may have other ids.
  handle->lastId = OGR_L_GetFeatureCount(layer, FALSE) == dataset->lastId ? dataset->lastId : 0;
  return handle.release();
}

int mitab_c_get_last_id(mitab_handle dataset) { return dataset && !dataset->writing ? dataset->lastId : 0; }

int mitab_c_get_field_count(mitab_handle dataset) {
  return dataset ? static_cast<int>(dataset->info->fields.size()) : 0;
}

namespace {
const FieldDefinition* FieldAt(mitab_handle dataset, int field) {
  if (!dataset || field < 0 || field >= static_cast<int>(dataset->info->fields.size())) return nullptr;
  return &dataset->info->fields[static_cast<std::size_t>(field)];
}
}  // namespace

std::string mitab_c_get_field_name(mitab_handle dataset, int field) {
  const auto* definition = FieldAt(dataset, field);
  return definition ? definition->name : std::string();
}
int mitab_c_get_field_type(mitab_handle dataset, int field) {
  const auto* definition = FieldAt(dataset, field);
  return definition ? definition->type : 0;
}
int mitab_c_get_field_width(mitab_handle dataset, int field) {
  const auto* definition = FieldAt(dataset, field);
  return definition ? definition->width : 0;
}
int mitab_c_get_field_precision(mitab_handle dataset, int field) {
  const auto* definition = FieldAt(dataset, field);
  return definition ? definition->precision : 0;
}

int mitab_c_next_feature_id(mitab_handle dataset, int last) {
  if (!dataset || !dataset->layer || dataset->writing) return -1;
  QuietGdal quiet;
  if (dataset->lastId > 0) {
    // By id: a deleted record gives no feature and no error; a record that cannot be read ends
    // the table, as it ends a front-to-back scan.
    for (int id = std::max(last, 0) + 1; id > 0 && id <= dataset->lastId; ++id) {
      CPLErrorReset();
      dataset->pending.reset(OGR_L_GetFeature(dataset->layer, id));
      if (dataset->pending) {
        dataset->cursor = id;
        return id;
      }
      if (CPLGetLastErrorType() >= CE_Failure) break;
    }
    dataset->cursor = -1;
    return -1;
  }
  // Resuming where the last call stopped is the common case; any other id restarts the scan.
  const bool resume = last >= 0 && last == dataset->cursor;
  if (!resume) OGR_L_ResetReading(dataset->layer);
  for (;;) {
    dataset->pending.reset(OGR_L_GetNextFeature(dataset->layer));
    if (!dataset->pending) {
      dataset->cursor = -1;
      return -1;
    }
    const GIntBig id = OGR_F_GetFID(dataset->pending.get());
    if (resume || id > last) {
      dataset->cursor = id;
      return static_cast<int>(id);
    }
  }
}

mitab_feature mitab_c_read_feature(mitab_handle dataset, int id) {
  if (!dataset || !dataset->layer || dataset->writing) return nullptr;
  QuietGdal quiet;
  FeaturePtr source;
  if (dataset->pending && OGR_F_GetFID(dataset->pending.get()) == id)
    source = std::move(dataset->pending);
  else
    source.reset(OGR_L_GetFeature(dataset->layer, id));
  if (!source) return nullptr;
  auto feature = std::make_unique<MitabFeature>();
  const char* style = OGR_F_GetStyleString(source.get());
  if (style) feature->style = ParseStyleString(style);
  OGRGeometryH geometry = OGR_F_GetGeometryRef(source.get());
  feature->type = TypeOf(geometry, feature->style);
  AddParts(*feature, geometry);
  feature->info = dataset->info;
  feature->feature = std::move(source);
  return feature.release();
}

void mitab_c_destroy_feature(mitab_feature feature) { delete feature; }

int mitab_c_get_type(mitab_feature feature) { return feature ? feature->type : 0; }
int mitab_c_get_pen_width(mitab_feature feature) { return feature ? feature->style.penWidth : 0; }
int mitab_c_get_pen_color(mitab_feature feature) { return feature ? feature->style.penColour : 0; }
int mitab_c_get_pen_pattern(mitab_feature feature) { return feature ? feature->style.penPattern : 0; }
int mitab_c_get_symbol_color(mitab_feature feature) { return feature ? feature->style.symbolColour : 0; }
int mitab_c_get_symbol_no(mitab_feature feature) { return feature ? feature->style.symbolNo : 0; }
int mitab_c_get_symbol_size(mitab_feature feature) { return feature ? feature->style.symbolSize : 0; }
std::string mitab_c_get_font(mitab_feature feature) {
  return feature && feature->style.fontSymbol ? feature->style.font : std::string();
}

int mitab_c_get_parts(mitab_feature feature) {
  return feature ? static_cast<int>(feature->partStart.size()) : 0;
}

namespace {
// Index of the vertex in the feature's arrays, or -1.
long VertexIndex(mitab_feature feature, int part, int vertex) {
  const int count = mitab_c_get_vertex_count(feature, part);
  if (vertex < 0 || vertex >= count) return -1;
  return feature->partStart[static_cast<std::size_t>(part)] + vertex;
}
}  // namespace

int mitab_c_get_vertex_count(mitab_feature feature, int part) {
  return feature ? feature->PartSize(part) : 0;
}

double mitab_c_get_vertex_x(mitab_feature feature, int part, int vertex) {
  const long index = VertexIndex(feature, part, vertex);
  return index < 0 ? 0.0 : feature->x[static_cast<std::size_t>(index)];
}
double mitab_c_get_vertex_y(mitab_feature feature, int part, int vertex) {
  const long index = VertexIndex(feature, part, vertex);
  return index < 0 ? 0.0 : feature->y[static_cast<std::size_t>(index)];
}

int mitab_c_get_vertices(mitab_feature feature, int part, const double*& x, const double*& y) {
  const int count = mitab_c_get_vertex_count(feature, part);
  const long first = VertexIndex(feature, part, 0);
  x = first < 0 ? nullptr : feature->x.data() + first;
  y = first < 0 ? nullptr : feature->y.data() + first;
  return first < 0 ? 0 : count;
}

std::string mitab_c_get_field_as_string(mitab_feature feature, int field) {
  if (!feature || !feature->feature || !feature->info || field < 0 ||
      field >= static_cast<int>(feature->info->fields.size()) ||
      field >= OGR_F_GetFieldCount(feature->feature.get()))
    return "";
  if (!OGR_F_IsFieldSetAndNotNull(feature->feature.get(), field)) return "";
  const char* value = OGR_F_GetFieldAsString(feature->feature.get(), field);
  if (feature->info->fields[static_cast<std::size_t>(field)].type == mitab::kChar)
    return OwnBytes(value, feature->info->encoding);
  std::string_view text = value;
  // Decimals come padded to the field width.
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

std::string mitab_c_get_charset(mitab_handle dataset) { return dataset ? dataset->info->charset : ""; }

std::string mitab_c_get_extended_mif_coordsys(mitab_handle dataset) {
  if (!dataset) return "";
  if (dataset->coordsysPending) {
    QuietGdal quiet;
    dataset->coordsys = ReadCoordsys(dataset->layer, dataset->coordsysLine);
    dataset->coordsysPending = false;
  }
  return dataset->coordsys;
}

bool mitab_c_coordsys_is_geographic(const std::string& clause) {
  if (ClauseBody(clause).empty()) return false;
  EnsureGdal();
  const QuietGdal quiet;
  const SrsPtr srs = SrsFromClause(clause);
  return srs && OSRIsGeographic(srs.get());
}

}  // namespace tessaro
