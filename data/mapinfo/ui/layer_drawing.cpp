#include "data/mapinfo/ui/layer_drawing.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <vector>

#include "data/mapinfo/tab_grid.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/ui/control_helpers.h"
#include "platform/mitab.h"
#include "platform/qt_colour.h"

namespace tessaro {

namespace {

// MapInfo pen widths: 1 to 7 are pixels, 11 and above 10 + 10 x points.
int PenPixels(int width) {
  if (width <= 7) return width < 1 ? 1 : width;
  const int points = (width - 10) / 10;
  return points < 1 ? 1 : points * 4 / 3;
}

void SetUpSurface(TabGrid& layer, QImage* image, QPainter& painter) {
  layer.image = image;
  const int w = image->width();
  const int h = image->height();
  if (layer.clearBackground) painter.fillRect(0, 0, w + 1, h + 1, Qt::white);
  layer.screenExtents[4].Reset();
  layer.screenExtents[4].Add(0);
  layer.screenExtents[4].Add(w);
  layer.screenExtents[5].Reset();
  layer.screenExtents[5].Add(0);
  layer.screenExtents[5].Add(h);
  // A layer built by a tool may never have been given a window: show all of its features.
  if (layer.dataExtents[0].count == 0 || layer.dataExtents[1].count == 0) {
    for (const auto& polygon : layer.features) {
      for (const FPoint& point : polygon->points) {
        layer.dataExtents[0].Add(point.x);
        layer.dataExtents[1].Add(point.y);
      }
    }
  }
  layer.Fit();
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::black);
}

QPoint Pixel(const TabGrid& layer, double x, double y) {
  return {layer.ToPixelX(static_cast<float>(x)), layer.ToPixelY(static_cast<float>(y))};
}

void DrawStoredFeatures(TabGrid& layer, QPainter& painter) {
  for (const auto& polygon : layer.features) {
    if (polygon->Count() == 1) {
      painter.setPen(QPen(Qt::black, 1));
      painter.setBrush(Qt::black);
      const QPoint p = Pixel(layer, polygon->points[0].x, polygon->points[0].y);
      painter.drawEllipse(QRect(p.x() - 2, p.y() - 2, 4, 4));
      continue;
    }
    painter.setPen(QPen(ToQColor(static_cast<std::uint32_t>(polygon->colour)), 1));
    painter.setBrush(Qt::NoBrush);
    // Each part on its own, so sections and rings are not joined across.
    QPainterPath path;
    for (int part = 0; part < polygon->PartCount(); ++part) {
      const auto [first, count] = polygon->PartRange(part);
      for (int v = 0; v < count; ++v) {
        const FPoint& point = polygon->points[first + v];
        const QPoint p = Pixel(layer, point.x, point.y);
        if (v == 0)
          path.moveTo(p);
        else
          path.lineTo(p);
      }
    }
    painter.drawPath(path);
  }
}

struct LabelPlace {
  MinMax xs;     // pixel columns of the feature
  MinMax ys;     // pixel rows
  QPoint start;  // first and last vertex of the feature's last part
  QPoint end;
};

// Draws one feature's parts; returns where its labels go.
LabelPlace DrawTableFeature(const TabGrid& layer, mitab_feature feature, QPainter& painter) {
  LabelPlace place;
  const bool region = mitab_c_get_type(feature) == mitab::kRegion;
  const QPen pen(ToQColor(static_cast<std::uint32_t>(mitab_c_get_pen_color(feature))),
                 PenPixels(mitab_c_get_pen_width(feature)));
  for (int part = 0; part < mitab_c_get_parts(feature); ++part) {
    const int count = mitab_c_get_vertex_count(feature, part);
    if (count == 0) continue;
    std::vector<QPoint> pixels;
    pixels.reserve(static_cast<std::size_t>(count) + 1);
    for (int v = 0; v < count; ++v) {
      pixels.push_back(
          Pixel(layer, mitab_c_get_vertex_x(feature, part, v), mitab_c_get_vertex_y(feature, part, v)));
      place.xs.Add(pixels.back().x());
      place.ys.Add(pixels.back().y());
    }
    place.start = pixels.front();
    place.end = pixels.back();
    if (count == 1) {
      const QColor symbol = ToQColor(static_cast<std::uint32_t>(mitab_c_get_symbol_color(feature)));
      painter.setPen(symbol);
      painter.setBrush(symbol);
      painter.drawEllipse(QRect(pixels[0].x() - 1, pixels[0].y() - 1, 2, 2));
      continue;
    }
    const double x0 = mitab_c_get_vertex_x(feature, part, 0);
    const double y0 = mitab_c_get_vertex_y(feature, part, 0);
    if (region && (x0 != mitab_c_get_vertex_x(feature, part, count - 1) ||
                   y0 != mitab_c_get_vertex_y(feature, part, count - 1)))
      pixels.push_back(pixels.front());
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(pixels.data(), static_cast<int>(pixels.size()));
  }
  return place;
}

void DrawLabels(const TabGrid& layer, mitab_feature feature, int id, const LabelPlace& place,
                const std::vector<int>& labels, QPainter& painter) {
  if (place.xs.count == 0) return;
  const int cx = TruncateToInt(place.xs.Mid());
  const int cy = TruncateToInt(place.ys.Mid());
  QFont font("Tahoma");
  font.setPixelSize(11);
  const QFontMetrics metrics(font);
  const int t = metrics.height();
  const int half = static_cast<int>(labels.size()) * t / 2;
  const VEC along(place.start.x(), place.start.y(), place.end.x(), place.end.y());
  const int angle = TruncateToInt(along.bearingDegrees + 270);
  const int itemIndex = static_cast<int>(layer.fields.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::string text =
        labels[i] == itemIndex ? std::to_string(id) : mitab_c_get_field_as_string(feature, labels[i]);
    const int width = metrics.horizontalAdvance(QString::fromStdString(text));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    DrawTextTahoma(&painter, text, cx - half + t * static_cast<int>(i), cy + width / 2, angle);
  }
}

void DrawTableFeatures(TabGrid& layer, QPainter& painter) {
  MitabDatasetPtr dataset(mitab_c_open(layer.path));
  if (!dataset) return;
  std::vector<int> labels;
  if (layer.labelFeatures) {
    for (std::size_t i = 0; i < layer.labelFields.size(); ++i)
      if (layer.labelFields[i].checked) labels.push_back(static_cast<int>(i));
  }
  for (int id = mitab_c_next_feature_id(dataset.get(), -1); id != -1;
       id = mitab_c_next_feature_id(dataset.get(), id)) {
    MitabFeaturePtr feature(mitab_c_read_feature(dataset.get(), id));
    if (!feature) continue;
    const LabelPlace place = DrawTableFeature(layer, feature.get(), painter);
    if (!labels.empty()) DrawLabels(layer, feature.get(), id, place, labels, painter);
  }
  layer.coordSys = mitab_c_get_extended_mif_coordsys(dataset.get());
  if (layer.showCoordSys) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    DrawRotatedText(layer.coordSys, 2, painter.device()->height() - 12, 0, &painter, -1, false, "", false);
  }
}

bool IsImageFile(const AFile& file) {
  for (const char* ext : ImageExtensions)
    if (file.HasExt(ext)) return true;
  return false;
}

// The control points of the registration: each row's "Label" cell with world x, y and pixel
// column, row in the four cells before it.
void ReadControlPoints(TabGrid& layer, QImage& picture) {
  layer.dataExtents[0].Reset();
  layer.dataExtents[1].Reset();
  for (int row = 0; row < layer.rowCount; ++row) {
    std::string found;
    int column = -1;
    int foundRow = -1;
    if (!layer.FindValue("Label", found, column, foundRow, true, -1, row)) continue;
    const auto number = [&](int c, double fallback) {
      return ToFloat(NormaliseNumberText(layer.CellView(c, row), true), fallback);
    };
    const int px = TruncateToInt(number(column - 2, -1.0));
    const int py = TruncateToInt(number(column - 1, -1.0));
    if (picture.valid(px, py)) picture.setPixel(px, py, qRgb(255, 0, 255));
    layer.dataExtents[0].Add(number(column - 4, DUMMY));
    layer.dataExtents[1].Add(number(column - 3, DUMMY));
  }
}

QSize DrawRaster(TabGrid& layer, QImage* image, QSize parent) {
  if (!image || !layer.imageFile.Exists()) return {};
  if (!IsImageFile(layer.imageFile)) {
    layer.loaded = false;  // a .grd registration is the grid window's to show
    return {};
  }
  const std::string& source =
      layer.imageFile.ResolvedPath.empty() ? layer.imageFile.Path : layer.imageFile.ResolvedPath;
  QImage picture(QString::fromStdString(source));
  if (picture.isNull()) return {};
  picture = picture.convertToFormat(QImage::Format_RGB32);
  ReadControlPoints(layer, picture);
  *image = picture;
  layer.image = image;
  PixelRect shown{0, 0, parent.width(), parent.height()};
  if (parent.isEmpty()) shown = {0, 0, picture.width(), picture.height()};
  FitAspect(PixelRect{0, 0, picture.width(), picture.height()}, shown);
  return {shown.Width(), shown.Height()};
}

}  // namespace

QSize DrawLayer(TabGrid& layer, QImage* image, bool /*ignored*/, QSize parent) {
  if (!layer.loaded) return {};
  if (!layer.vector) return DrawRaster(layer, image, parent);
  if (!image || image->isNull()) {
    layer.image = nullptr;
    return {};
  }
  QPainter painter(image);
  SetUpSurface(layer, image, painter);
  if (layer.storedFeatures) {
    DrawStoredFeatures(layer, painter);
  } else {
    DrawTableFeatures(layer, painter);
  }
  return image->size();
}

}  // namespace tessaro
