#include "data/mapinfo/ui/polygon_draw.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include "data/mapinfo/polygon.h"
#include "foundation/geometry.h"
#include "platform/qt_colour.h"

namespace tessaro {

void DrawPolygon(const POLYGON& polygon, QImage* image) {
  if (image == nullptr || image->isNull() || polygon.points.empty()) return;
  MAPPLAN plan;
  plan.screenExtents[4].Add(0);
  plan.screenExtents[4].Add(image->width());
  plan.screenExtents[5].Add(0);
  plan.screenExtents[5].Add(image->height());
  for (int code : {0, 1}) {
    const auto extent = polygon.extents.find(code);
    if (extent == polygon.extents.end()) return;
    plan.worldExtents[code].Add(extent->second.min);
    plan.worldExtents[code].Add(extent->second.max);
  }
  plan.Fit();
  DrawPolygon(polygon, image, plan);
}

void DrawPolygon(const POLYGON& polygon, QImage* image, const MAPPLAN& plan) {
  if (image == nullptr || image->isNull() || polygon.points.empty()) return;
  QPainter painter(image);
  painter.setPen(QPen(ToQColor(static_cast<std::uint32_t>(polygon.colour)), 1, Qt::SolidLine));
  painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
  const auto pixel = [&plan](const FPoint& p) { return QPoint(plan.ToPixelX(p.x), plan.ToPixelY(p.y)); };
  QPoint previous = pixel(polygon.points.front());
  const QPoint first = previous;
  for (const FPoint& vertex : polygon.points) {
    const QPoint current = pixel(vertex);
    if (&vertex != &polygon.points.front()) painter.drawLine(previous, current);
    if (polygon.showVertices) painter.drawEllipse(QRect(current.x() - 2, current.y() - 2, 4, 4));
    previous = current;
  }
  if (!polygon.IsClosed()) painter.drawLine(previous, first);
}

}  // namespace tessaro
