#include "data/grid/grid_profile.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <cmath>

#include "data/grid/grid_model.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "platform/atomic_file.h"

namespace tessaro {

double ProfilePoint::Field(int index) const {
  switch (index) {
    case 0:
      return east;
    case 1:
      return north;
    case 2:
      return dist;
    case 3:
      return value;
    default:
      return 0;
  }
}

VECTOR::VECTOR(const VECTOR& other) : VEC() {
  spacing = other.spacing;
  x[0] = other.x[0];
  y[0] = other.y[0];
  x[1] = other.x[1];
  y[1] = other.y[1];
  // A line never computed stays one: its points are still the dummies.
  if (other.valid) Compute();
}

void VECTOR::AddProfilePoint(double east, double north, double dist, double value) {
  points.emplace_back(east, north, dist, value);
}

bool VECTOR::SaveProfile(const std::string& path, std::string* error) const {
  std::string text = "East,North,Dist," + valueName + "\r\n";
  text.reserve(text.size() + points.size() * 64);
  char number[kCanonicalNumberChars];
  for (const ProfilePoint& point : points) {
    for (int field = 0; field < 4; ++field) {
      if (field > 0) text += ',';
      text.append(number, CanonicalNumberChars(point.Field(field), number));
    }
    text += "\r\n";
  }
  AtomicFile file(path);
  file.Write(text);
  if (file.Commit()) return true;
  if (error) *error = file.Error();
  return false;
}

void VECTOR::Draw(QImage* image) {
  if (image == nullptr || image->isNull()) return;
  plan.screenExtents[4].Reset();
  plan.screenExtents[4].Add(0);
  plan.screenExtents[4].Add(image->width());
  plan.screenExtents[5].Reset();
  plan.screenExtents[5].Add(0);
  plan.screenExtents[5].Add(image->height());
  plan.FitEachAxis();
  QPainter painter(image);
  painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  painter.drawLine(plan.ToPixelX(x[0]), plan.ToPixelY(y[0]), plan.ToPixelX(x[1]), plan.ToPixelY(y[1]));
}

DistanceAxis ProfileDistanceAxis(const VECTOR& profile) {
  if (profile.distanceUnit != "m") return {"Distance", 1};
  const double longest = profile.points.empty() ? 0 : profile.points.back().dist;
  if (longest >= 10000) return {"Distance (km)", 0.001};
  return {"Distance (m)", 1};
}

std::string ProfileFileName(const std::string& label, const std::string& gridPath) {
  std::string folder, name, baseName, extension;
  SplitPath(gridPath, folder, name, baseName, extension);
  return folder + label + "_" + name + "_profile.csv";
}

void GridDataDB::SampleProfile(const VECTOR& line) {
  profile.reset();
  if (!line.valid) return;
  auto sampled = std::make_shared<VECTOR>(line);
  std::string folder, name, baseName, extension;
  SplitPath(fileName, folder, name, baseName, extension);
  sampled->valueName = name;  // the file's name, as charts and profile files show it
  sampled->spacing = header.DE;
  // On longitude and latitude the distances are geodesic metres from the start, not degrees.
  const std::optional<Geodesic> geodesic = GeodesicMeasure();
  sampled->distanceUnit = geodesic ? "m" : lengthUnit;
  // A cell size that is no positive number would never move along the line: the start only.
  // A tiny one would take more samples than any chart can show or memory hold: past
  // kMaxProfileSamples the step widens so the whole line still gets that many.
  double step = sampled->spacing > 0 ? sampled->spacing : line.length;
  if (line.length / step > static_cast<double>(kMaxProfileSamples))
    step = line.length / static_cast<double>(kMaxProfileSamples);
  for (std::int64_t i = 0;; ++i) {
    const double d = static_cast<double>(i) * step;
    if (!(d < line.length)) break;
    double east = 0;
    double north = 0;
    line.PointAt(east, north, d, line.bearingRadians, 0);
    const float value = SampleAt(east, north);
    // Cells without a value and points off the grid leave gaps, whatever the null value.
    if (!HoldsValue(value)) continue;
    const double distance = geodesic ? geodesic->Distance(line.x[0], line.y[0], east, north) : d;
    sampled->AddProfilePoint(east, north, distance, value);
  }
  profile = std::move(sampled);
}

void GridDataDB::DrawProfile(bool fromClean) {
  if (!profile) return;
  if (fromClean) RestoreCleanImage();
  QImage* image = display ? display->PaintImage() : nullptr;
  if (image == nullptr) return;
  profile->plan = ImagePlan(image->width(), image->height());
  profile->Draw(image);
  display->Painted();
}

}  // namespace tessaro
