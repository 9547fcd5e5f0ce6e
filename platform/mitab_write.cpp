// Writing MapInfo TAB tables: creating a table, its fields and its features. Where the table is
// built and how it is checked and moved into place when it is closed is in mitab_build.cpp.

#include <cpl_conv.h>
#include <cpl_string.h>
#include <ogr_geometry.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "platform/mitab_internal.h"

namespace tessaro {

using namespace mitab_detail;
namespace fs = std::filesystem;

namespace {

std::string BoundsOption(const double bounds[4]) {
  char buffer[160];
  CPLsnprintf(buffer, sizeof buffer, "%.17g,%.17g,%.17g,%.17g", bounds[0], bounds[1], bounds[2], bounds[3]);
  return buffer;
}

mitab_handle Fail(const std::string& message) {
  SetLastError(message);
  return nullptr;
}

// West, south, east, north from the arguments when they form a box, else from the clause.
bool ChooseBounds(const std::string& clause, double north, double south, double east, double west,
                  double bounds[4]) {
  if (north > south && east > west) {
    bounds[0] = west;
    bounds[1] = south;
    bounds[2] = east;
    bounds[3] = north;
    return true;
  }
  return ParseBounds(clause, bounds) && bounds[2] > bounds[0] && bounds[3] > bounds[1];
}

}  // namespace

mitab_handle mitab_c_create(const std::string& path, const std::string& format, const std::string& coordsys,
                            double north, double south, double east, double west) {
  EnsureGdal();
  QuietGdal quiet;
  SetLastError("");
  if (LowerAscii(format) != "tab") return Fail("Only the \"tab\" format can be written: " + format);
  const fs::path target(path);
  std::error_code error;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (target.filename().empty() || !fs::is_directory(folder, error)) return Fail("No folder for " + path);

  SrsPtr srs = SrsFromClause(coordsys);
  if (!srs) return Fail("Unknown coordinate system: " + coordsys);
  OSRSetAxisMappingStrategy(srs.get(), OAMS_TRADITIONAL_GIS_ORDER);
  UseDriverDatumNames(srs.get());

  auto handle = std::make_unique<MitabDataset>();
  handle->writing = true;
  handle->targetPath = path;
  handle->buildFolder = std::make_unique<BuildFolder>(folder.string());
  if (handle->buildFolder->path().empty()) return Fail("Cannot write in the folder of " + path);
  handle->buildPath = WriteBackPath((fs::path(handle->buildFolder->path()) / target.filename()).string());

  GDALDriverH driver = GDALGetDriverByName("MapInfo File");
  handle->dataset.reset(driver ? GDALCreate(driver, handle->buildPath.c_str(), 0, 0, 0, GDT_Unknown, nullptr)
                               : nullptr);
  if (!handle->dataset) return Fail("Cannot create " + path + ": " + mitab_c_get_last_error());
  char** options = nullptr;
  double bounds[4];
  if (ChooseBounds(coordsys, north, south, east, west, bounds))
    options = CSLSetNameValue(options, "BOUNDS", BoundsOption(bounds).c_str());
  handle->layer = GDALDatasetCreateLayer(handle->dataset.get(), target.stem().string().c_str(), srs.get(),
                                         wkbUnknown, options);
  CSLDestroy(options);
  if (!handle->layer) return Fail("Cannot create " + path + ": " + mitab_c_get_last_error());
  char* clause = nullptr;
  if (OSRExportToMICoordSys(srs.get(), &clause) == OGRERR_NONE && clause)
    handle->coordsys = std::string("CoordSys ") + clause;
  CPLFree(clause);
  return handle.release();
}

int mitab_c_add_field(mitab_handle dataset, const std::string& name, int type, int width, int precision,
                      int /*indexed*/, int /*unique*/) {
  if (!dataset || !dataset->writing || !dataset->layer) return -1;
  if (dataset->fieldsFrozen) {
    SetLastError("Fields must be added before the first feature: " + name);
    return -1;
  }
  FieldDefinition definition{name, type, 0, 0};
  OGRFieldType ogrType = OFTString;
  int ogrWidth = 0;
  switch (type) {
    case mitab::kChar:
      ogrType = OFTString;
      definition.width = ogrWidth = std::clamp(width, 1, 254);
      break;
    case mitab::kInteger:
    case mitab::kSmallInt: ogrType = OFTInteger; break;
    case mitab::kDecimal:
      ogrType = OFTReal;
      definition.width = ogrWidth = std::clamp(width, 1, 20);
      definition.precision = std::clamp(precision, 0, std::max(0, definition.width - 1));
      break;
    case mitab::kFloat: ogrType = OFTReal; break;
    case mitab::kDate: ogrType = OFTDate; break;
    // A logical is one byte, T or F: a one-character text until the table is closed.
    case mitab::kLogical:
      ogrType = OFTString;
      ogrWidth = 1;
      break;
    case mitab::kTime: ogrType = OFTTime; break;
    case mitab::kDateTime: ogrType = OFTDateTime; break;
    default: SetLastError("Unknown field type " + std::to_string(type) + " for " + name); return -1;
  }
  QuietGdal quiet;
  OGRFieldDefnH field = OGR_Fld_Create(name.c_str(), ogrType);
  OGR_Fld_SetWidth(field, ogrWidth);
  OGR_Fld_SetPrecision(field, definition.precision);
  const OGRErr result = OGR_L_CreateField(dataset->layer, field, TRUE);
  OGR_Fld_Destroy(field);
  const int count = OGR_FD_GetFieldCount(OGR_L_GetLayerDefn(dataset->layer));
  if (result != OGRERR_NONE || count != static_cast<int>(dataset->info->fields.size()) + 1) {
    SetLastError("Cannot add field " + name + ": " + mitab_c_get_last_error());
    return -1;
  }
  if (EqualsNoCase(name, "OGR_STYLE")) dataset->styleField = true;
  dataset->info->fields.push_back(std::move(definition));
  return count - 1;
}

mitab_feature mitab_c_create_feature(mitab_handle dataset, int type) {
  if (!dataset || !dataset->writing || !dataset->layer) return nullptr;
  if (type != mitab::kNoGeometry && type != mitab::kSymbolPoint && type != mitab::kFontPoint &&
      type != mitab::kPolyline && type != mitab::kRegion && type != mitab::kMultiPoint) {
    SetLastError("Feature type " + std::to_string(type) + " cannot be written");
    return nullptr;
  }
  dataset->fieldsFrozen = true;
  auto feature = std::make_unique<MitabFeature>();
  feature->type = type;
  feature->info = dataset->info;
  feature->feature.reset(OGR_F_Create(OGR_L_GetLayerDefn(dataset->layer)));
  feature->style.symbolNo = kDefaultSymbol;
  feature->style.symbolSize = kDefaultSymbolSize;
  feature->style.fontSymbol = type == mitab::kFontPoint;
  if (feature->style.fontSymbol) feature->style.font = "Map Symbols";
  return feature.release();
}

void mitab_c_set_font(mitab_feature feature, const std::string& font) {
  if (feature) feature->style.font = font;
}

void mitab_c_set_symbol(mitab_feature feature, int symbol, int size, int colour) {
  if (!feature) return;
  feature->style.symbolNo = symbol;
  feature->style.symbolSize = size;
  feature->style.symbolColour = colour;
}

void mitab_c_set_pen(mitab_feature feature, int width, int pattern, int colour) {
  if (!feature) return;
  feature->style.penWidth = width;
  feature->style.penPattern = pattern;
  feature->style.penColour = colour;
}

namespace {

std::string LogicalText(std::string_view value) {
  const char first =
      static_cast<char>(std::toupper(static_cast<unsigned char>(value.empty() ? 'F' : value[0])));
  return first == 'T' || first == 'Y' || first == '1' ? "T" : "F";
}

// OGR reads YYYY/MM/DD and YYYY-MM-DD; MapInfo's own YYYYMMDD is spelt out for it.
std::string DateText(const std::string& value) {
  const bool digits = value.size() == 8 && std::all_of(value.begin(), value.end(),
                                                       [](unsigned char c) { return std::isdigit(c) != 0; });
  return digits ? value.substr(0, 4) + "/" + value.substr(4, 2) + "/" + value.substr(6, 2) : value;
}

}  // namespace

void mitab_c_set_field(mitab_feature feature, int field, const std::string& value) {
  if (!feature || !feature->feature || !feature->info || field < 0 ||
      field >= static_cast<int>(feature->info->fields.size()) ||
      field >= OGR_F_GetFieldCount(feature->feature.get()))
    return;
  QuietGdal quiet;
  OGRFeatureH target = feature->feature.get();
  if (value.empty()) {
    OGR_F_UnsetField(target, field);
    return;
  }
  switch (feature->info->fields[static_cast<std::size_t>(field)].type) {
    case mitab::kSmallInt: {
      long number = 0;
      const char* begin = value.data() + (value[0] == '+' ? 1 : 0);
      std::from_chars(begin, value.data() + value.size(), number);
      OGR_F_SetFieldInteger(target, field, static_cast<int>(std::clamp(number, -32768L, 32767L)));
      return;
    }
    case mitab::kLogical: OGR_F_SetFieldString(target, field, LogicalText(value).c_str()); return;
    case mitab::kDate: OGR_F_SetFieldString(target, field, DateText(value).c_str()); return;
    default: OGR_F_SetFieldString(target, field, value.c_str()); return;
  }
}

void mitab_c_set_points(mitab_feature feature, int part, int count, const double* x, const double* y) {
  if (!feature || count <= 0 || !x || !y) return;
  if (part <= 0) {
    feature->x.clear();
    feature->y.clear();
    feature->partStart.clear();
  }
  feature->partStart.push_back(static_cast<int>(feature->x.size()));
  feature->x.insert(feature->x.end(), x, x + count);
  feature->y.insert(feature->y.end(), y, y + count);
}

namespace {

OGRGeometryH MakeCurve(const MitabFeature& feature, int part, bool ring) {
  const int count = feature.PartSize(part);
  const std::size_t start = static_cast<std::size_t>(feature.partStart[static_cast<std::size_t>(part)]);
  OGRGeometryH curve = OGR_G_CreateGeometry(ring ? wkbLinearRing : wkbLineString);
  OGR_G_SetPoints(curve, count, feature.x.data() + start, sizeof(double), feature.y.data() + start,
                  sizeof(double), nullptr, 0);
  // MapInfo rings are closed implicitly; OGR wants the first vertex repeated.
  const std::size_t last = start + static_cast<std::size_t>(count) - 1;
  if (ring && (feature.x[start] != feature.x[last] || feature.y[start] != feature.y[last]))
    OGR_G_AddPoint_2D(curve, feature.x[start], feature.y[start]);
  return curve;
}

// The rings of a region sorted into polygons: a ring inside another is its hole, a ring outside
// every other starts a polygon of its own. The table stores each polygon's hole count, so rings
// handed over as one polygon would make an island a hole lying outside its outer ring.
OGRGeometryH MakeRegion(const MitabFeature& feature, int parts) {
  if (parts == 1) {
    OGRGeometryH polygon = OGR_G_CreateGeometry(wkbPolygon);
    OGR_G_AddGeometryDirectly(polygon, MakeCurve(feature, 0, true));
    return polygon;
  }
  std::vector<OGRGeometry*> rings;
  rings.reserve(static_cast<std::size_t>(parts));
  for (int part = 0; part < parts; ++part) {
    auto* ring = new OGRPolygon();
    ring->addRingDirectly(OGRGeometry::FromHandle(MakeCurve(feature, part, true))->toLinearRing());
    rings.push_back(ring);
  }
  int valid = FALSE;
  return OGRGeometry::ToHandle(
      OGRGeometryFactory::organizePolygons(rings.data(), static_cast<int>(rings.size()), &valid, nullptr));
}

// The geometry of a feature being written; null when it has no vertices.
OGRGeometryH MakeGeometry(const MitabFeature& feature) {
  const int parts = static_cast<int>(feature.partStart.size());
  if (parts == 0) return nullptr;
  switch (feature.type) {
    case mitab::kPolyline: {
      if (parts == 1) return MakeCurve(feature, 0, false);
      OGRGeometryH lines = OGR_G_CreateGeometry(wkbMultiLineString);
      for (int part = 0; part < parts; ++part)
        OGR_G_AddGeometryDirectly(lines, MakeCurve(feature, part, false));
      return lines;
    }
    case mitab::kRegion: return MakeRegion(feature, parts);
    case mitab::kMultiPoint: {
      // Every vertex of every part is one point of the set.
      OGRGeometryH points = OGR_G_CreateGeometry(wkbMultiPoint);
      for (std::size_t i = 0; i < feature.x.size(); ++i) {
        OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
        OGR_G_SetPoint_2D(point, 0, feature.x[i], feature.y[i]);
        OGR_G_AddGeometryDirectly(points, point);
      }
      return points;
    }
    default: {
      OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
      OGR_G_SetPoint_2D(point, 0, feature.x[0], feature.y[0]);
      return point;
    }
  }
}

// False, with the reason as the last error, when a text is longer than its Char field: the
// driver would cut it to the field's bytes, even inside a character.
bool TextsFit(const MitabFeature& feature) {
  OGRFeatureH target = feature.feature.get();
  for (std::size_t i = 0; i < feature.info->fields.size(); ++i) {
    const FieldDefinition& field = feature.info->fields[i];
    const int index = static_cast<int>(i);
    if (field.type != mitab::kChar || !OGR_F_IsFieldSetAndNotNull(target, index)) continue;
    const std::size_t bytes = std::strlen(OGR_F_GetFieldAsString(target, index));
    if (bytes <= static_cast<std::size_t>(field.width)) continue;
    SetLastError("The text of field " + field.name + " takes " + std::to_string(bytes) +
                 " bytes, more than its width of " + std::to_string(field.width));
    return false;
  }
  return true;
}

}  // namespace

bool mitab_c_write_feature(mitab_handle dataset, mitab_feature feature) {
  if (!dataset || !dataset->writing || !dataset->layer || !feature || !feature->feature) return false;
  if (feature->info != dataset->info) {
    SetLastError("The feature was created for another table");
    return false;
  }
  const bool object = feature->type != mitab::kNoGeometry;
  if (object && feature->partStart.empty()) {
    SetLastError("A feature without vertices cannot be written");
    return false;
  }
  QuietGdal quiet;
  OGRFeatureH target = feature->feature.get();
  if (!object) {
    // A record without a map object: its values only.
    OGR_F_SetGeometryDirectly(target, nullptr);
    OGR_F_SetStyleString(target, nullptr);
    if (!TextsFit(*feature)) return false;
    OGR_F_SetFID(target, OGRNullFID);
    if (OGR_L_CreateFeature(dataset->layer, target) != OGRERR_NONE) return false;
    ++dataset->featuresWritten;
    dataset->lastHasObject = false;
    return true;
  }
  // A feature written again keeps its point and moves it.
  OGRGeometryH kept = OGR_F_GetGeometryRef(target);
  if ((feature->type == mitab::kFontPoint || feature->type == mitab::kSymbolPoint) && kept &&
      wkbFlatten(OGR_G_GetGeometryType(kept)) == wkbPoint)
    OGR_G_SetPoint_2D(kept, 0, feature->x[0], feature->y[0]);
  else
    OGR_F_SetGeometryDirectly(target, MakeGeometry(*feature));
  if (feature->type != dataset->styledType || !(feature->style == dataset->styled)) {
    dataset->styleText = MakeStyleString(feature->type, feature->style);
    // A feature without a style string would have OGR take its style from a field of this name.
    if (dataset->styleText.empty() && dataset->styleField)
      dataset->styleText = feature->type == mitab::kPolyline || feature->type == mitab::kRegion
                               ? "PEN(w:1px)"
                               : "SYMBOL(id:\"mapinfo-sym-35\")";
    dataset->styledType = feature->type;
    dataset->styled = feature->style;
  }
  const char* style = OGR_F_GetStyleString(target);
  if (dataset->styleText != (style ? style : ""))
    OGR_F_SetStyleString(target, dataset->styleText.empty() ? nullptr : dataset->styleText.c_str());
  for (std::size_t i = 0; i < feature->info->fields.size(); ++i)
    if (feature->info->fields[i].type == mitab::kLogical &&
        !OGR_F_IsFieldSetAndNotNull(target, static_cast<int>(i)))
      OGR_F_SetFieldString(target, static_cast<int>(i), "F");
  if (!TextsFit(*feature)) return false;
  OGR_F_SetFID(target, OGRNullFID);
  if (OGR_L_CreateFeature(dataset->layer, target) != OGRERR_NONE) return false;
  // The driver stores each point of a set as a feature of its own.
  dataset->featuresWritten +=
      feature->type == mitab::kMultiPoint ? static_cast<long long>(feature->x.size()) : 1;
  dataset->lastHasObject = true;
  return true;
}

void mitab_c_set_tab_text(mitab_handle dataset, const std::string& text) {
  if (dataset && dataset->writing) dataset->tabText = text;
}

bool mitab_c_close(mitab_handle dataset) {
  if (!dataset) return false;
  std::unique_ptr<MitabDataset> owned(dataset);
  QuietGdal quiet;
  owned->pending.reset();
  if (!owned->writing) return true;
  const std::string errorBefore = mitab_c_get_last_error();
  SetLastError("");
  owned->dataset.reset();  // the driver completes the files here
  const bool written = CompleteTable(*owned);
  if (written)
    SetLastError(errorBefore);
  else if (mitab_c_get_last_error().empty())
    SetLastError("Cannot complete " + owned->targetPath);
  else
    SetLastError("Cannot complete " + owned->targetPath + ": " + mitab_c_get_last_error());
  return written;
}

void mitab_c_discard(mitab_handle dataset) {
  if (!dataset) return;
  std::unique_ptr<MitabDataset> owned(dataset);
  QuietGdal quiet;
  owned.reset();  // the driver finishes its files, and only then do its folders go
}

}  // namespace tessaro
