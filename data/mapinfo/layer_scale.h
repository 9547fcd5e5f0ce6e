#pragma once
// The equal-scale mapping of a layer's world window onto its drawing surface, kept apart from
// the layer so drawing and tools can share it.

#include "foundation/geometry.h"

namespace tessaro {

struct LayerScale {
  float x = 0;  // pixels across the data's x range
  float y = 0;  // pixels across the data's y range
};

// Scales from screen codes 4 (width) and 5 (height) and data codes 0 (x) and 1 (y): the screen
// side that is relatively too long is shortened to the data's aspect (with eachAxis each side
// keeps its own range, so the data window fills the surface); a zero scale becomes 0.001.
LayerScale FitLayerScale(const MinMaxMap& data, const MinMaxMap& screen, bool eachAxis = false);
// (x - data x min) / data x range * scale.x, truncated toward zero (range 0.001 when 0).
int LayerPixelX(const MinMaxMap& data, const LayerScale& scale, float x);
// scale.y - scale.y * (y - data y min) / data y range, truncated; rows grow downwards.
int LayerPixelY(const MinMaxMap& data, const LayerScale& scale, float y);

}  // namespace tessaro
