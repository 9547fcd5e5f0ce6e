#pragma once
// Painting a map layer (TabGrid) onto an image: stored features, features read again from the
// layer's MapInfo table (pens, symbol dots, closed rings, labels, the coordinate-system caption),
// or a raster registration's picture with its control points.

#include <QSize>

class QImage;

namespace tessaro {

class TabGrid;

// Draws the layer on image; the flag is accepted and ignored. A layer that is not loaded draws
// nothing; for a vector layer a null image only forgets the layer's image. Vector layers are
// drawn through the layer's data extents, or its stored features' extents when those were never
// set. A raster registration replaces image by its picture, marks its control points magenta
// and sets the data extents from them; the result is then the size the picture is shown at
// inside parent (its aspect kept). Otherwise the result is the image's size.
QSize DrawLayer(TabGrid& layer, QImage* image, bool ignored = false, QSize parent = QSize());

}  // namespace tessaro
