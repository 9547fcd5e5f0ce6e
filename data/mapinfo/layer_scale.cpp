#include "data/mapinfo/layer_scale.h"

#include "data/mapinfo/tab_grid.h"

namespace tessaro {

namespace {

// The range of an extent as the 32-bit float the scales work in; never 0.
float FloatRange(const MinMaxMap& extents, int code) {
  const auto it = extents.find(code);
  const float range = it == extents.end() ? 0.0f : static_cast<float>(it->second.Range());
  return range == 0.0f ? 0.001f : range;
}

float FloatMin(const MinMaxMap& extents, int code) {
  const auto it = extents.find(code);
  return it == extents.end() ? 1e32f : static_cast<float>(it->second.min);
}

}  // namespace

LayerScale FitLayerScale(const MinMaxMap& data, const MinMaxMap& screen, bool eachAxis) {
  LayerScale scale{FloatRange(screen, 4), FloatRange(screen, 5)};
  if (eachAxis) return scale;
  const float aspect = FloatRange(data, 0) / FloatRange(data, 1);
  if (scale.x / scale.y > aspect) {
    scale.x = aspect * scale.y;
  } else {
    scale.y = scale.x / aspect;
  }
  if (scale.x == 0.0f) scale.x = 0.001f;
  if (scale.y == 0.0f) scale.y = 0.001f;
  return scale;
}

int LayerPixelX(const MinMaxMap& data, const LayerScale& scale, float x) {
  return TruncateToInt((x - FloatMin(data, 0)) / FloatRange(data, 0) * scale.x);
}

int LayerPixelY(const MinMaxMap& data, const LayerScale& scale, float y) {
  return TruncateToInt(scale.y - scale.y * ((y - FloatMin(data, 1)) / FloatRange(data, 1)));
}

}  // namespace tessaro

// The layer's own surface: its data and screen extents and the scales fitted between them.
namespace tessaro {

void TabGrid::Fit() {
  const LayerScale scale = FitLayerScale(dataExtents, screenExtents, eachAxisScale);
  xScale = scale.x;
  yScale = scale.y;
}

int TabGrid::ToPixelX(float x) const { return LayerPixelX(dataExtents, {xScale, yScale}, x); }

int TabGrid::ToPixelY(float y) const { return LayerPixelY(dataExtents, {xScale, yScale}, y); }

}  // namespace tessaro
