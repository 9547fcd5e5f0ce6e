#pragma once
// Drawing one vector feature's outline alone into an image, fitted to the image.

class QImage;

namespace tessaro {

class POLYGON;
struct MAPPLAN;

// Draws polygon's outline in its colour (1-pixel solid pen) over the whole image, its extents
// fitted with equal scale on both axes; with showVertices a small black-filled circle marks each
// vertex; an open outline is closed back to its first vertex. Nothing without an image or
// without vertices.
void DrawPolygon(const POLYGON& polygon, QImage* image);
// The same drawing through a plan the caller fitted (world to the image's pixels).
void DrawPolygon(const POLYGON& polygon, QImage* image, const MAPPLAN& plan);

}  // namespace tessaro
