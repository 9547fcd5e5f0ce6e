#include "gridwindow/polygon_digitiser.h"

#include <cstdio>

#include "data/mapinfo/mitab_writer.h"
#include "data/mapinfo/projection_chooser.h"
#include "foundation/ascii_text.h"
#include "foundation/field_type.h"
#include "foundation/file_paths.h"
#include "foundation/settings.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

constexpr std::int32_t kMagenta = 0x00FF00FF;  // red 255, green 0, blue 255 as 0x00BBGGRR

FieldType Field(const char* name, int typeCode, int width) {
  FieldType field;
  SetFieldName(field, name);
  field.typeCode = typeCode;
  field.width = width;
  field.precision = 0;
  return field;
}

}  // namespace

void StyleDigitisedPolygon(POLYGON& polygon) {
  polygon.style = FeatureStyle{};
  polygon.penWidth = 1;
  polygon.penPattern = 2;
  polygon.colour = kMagenta;
  polygon.showVertices = true;
}

PolygonDigitiser::PolygonDigitiser() = default;
PolygonDigitiser::~PolygonDigitiser() = default;

void PolygonDigitiser::NewPolygon() {
  polygon_ = std::make_unique<POLYGON>();
  StyleDigitisedPolygon(*polygon_);
}

void PolygonDigitiser::Start() {
  menu_ = {.start = false, .end = true, .save = false, .clear = true, .undo = true};
  NewPolygon();
}

void PolygonDigitiser::Clear() {
  polygon_.reset();
  menu_ = {.start = true, .end = false, .save = false, .clear = false, .undo = false};
}

bool PolygonDigitiser::Release(bool hasPoint, double easting, double northing) {
  if (!polygon_) NewPolygon();
  if (!hasPoint) return false;
  polygon_->AddPoint(easting, northing);
  return true;
}

bool PolygonDigitiser::UndoLastPoint() {
  if (!polygon_) return false;
  if (!polygon_->points.empty()) polygon_->points.pop_back();
  if (polygon_->points.empty()) polygon_.reset();
  return true;
}

DigitiseSaveResult PolygonDigitiser::End(const std::string& currentFileName,
                                         const std::optional<DataProjection>& own) {
  menu_.clear = false;
  menu_.undo = false;
  menu_.save = true;
  return Save(currentFileName, own);
}

DigitiseSaveResult PolygonDigitiser::Save(const std::string& currentFileName,
                                          const std::optional<DataProjection>& own) {
  DigitiseSaveResult result;
  if (!polygon_) return result;
  result.kind = DigitiseSaveResult::Kind::Cancelled;

  FileDialogRequest request;
  request.title = "Save Digitised Polygon";
  std::string name, baseName, ext;
  SplitPath(currentFileName, request.folder, name, baseName, ext);
  request.fileName = kDigitisedFileName;
  request.filter = "MapInfo tables (*.tab);;All files (*)";
  request.defaultSuffix = "tab";
  const std::optional<std::string> path = Prompts().SaveFile(request);
  if (!path || path->empty()) return result;

  const std::optional<std::string> clause = ProjectionChooser().Choose(own);
  if (!clause) return result;

  MITAB writer;
  writer.coordSys = std::string(TrimControls(*clause));
  writer.fields = {Field("Line", kFieldChar, 20), Field("Length", kFieldFloat, 0)};
  auto copy = std::make_unique<POLYGON>(*polygon_);
  copy->Close();
  // "Length" holds the outline's length in map units, the closing side included.
  char length[64];
  std::snprintf(length, sizeof length, "%.3f", copy->Length());
  copy->attributes = {"", length};
  writer.features.push_back(std::move(copy));
  if (!writer.WriteTab(*path)) {
    result.kind = DigitiseSaveResult::Kind::WriteFailed;
    return result;
  }

  Clear();
  RegWriteString(kOverlaySettingsName, *path, "Rastel");
  result.kind = DigitiseSaveResult::Kind::Saved;
  result.path = *path;
  return result;
}

}  // namespace tessaro
