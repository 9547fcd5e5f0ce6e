#pragma once
// Features gathered for one MapInfo table and written through the MapInfo adapter in one go.
// Vertices, styles and attribute texts sit in a few flat arrays, so a table of millions of rows
// costs no allocation per feature. The bounds of the table come from the vertices, which is why
// the features are gathered before the table is created.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/colour_helpers.h"
#include "foundation/field_type.h"
#include "platform/geodesic.h"

namespace tessaro {

enum class TabFeatureKind {
  Lines,  // polylines; a feature of one vertex becomes a point
  Points  // every feature a symbol at its first vertex
};

class TabFeatureWriter {
 public:
  // Adds a field, named by MapInfo's rule (ClaimMapInfoName). Fields must be added before the first feature.
  void AddField(FieldType field);
  const std::vector<FieldType>& Fields() const { return fields_; }

  // Starts a feature with its colour and pen width (the symbol size of a point).
  void BeginFeature(Colour colour, int penWidth);
  // Appends the next attribute of the current feature (one per field, in order; missing ones
  // stay null, extra ones are not written).
  void AddAttribute(std::string_view text);
  // Appends a vertex to the current feature.
  void AddVertex(double x, double y);
  // Length of the current feature's path: the sum of its segment lengths, in metres along the
  // geodesic once MeasureGeodesic was given one (vertices in longitude and latitude), else in the
  // vertices' unit. A segment that cannot be measured adds nothing.
  double CurrentLength() const { return currentLength_; }
  void MeasureGeodesic(std::optional<Geodesic> geodesic) { geodesic_ = std::move(geodesic); }
  std::size_t FeatureCount() const { return penWidths_.size(); }

  // Creates the table at path in the clause's coordinate system, with bounds around the
  // vertices, and writes every feature that has a vertex. False, with the adapter's message in
  // error, when the table could not be created, refused a feature or could not be completed;
  // an old table at path is then left as it was.
  bool Write(const std::string& path, const std::string& clause, TabFeatureKind kind,
             std::string& error) const;

 private:
  struct Bounds {
    double north, south, east, west;
  };
  Bounds ComputeBounds(double margin) const;
  // Per field, the bytes of its longest value.
  std::vector<std::size_t> LongestValues() const;

  std::vector<FieldType> fields_;
  FieldNameSet names_;
  std::vector<double> xs_, ys_;
  std::vector<std::size_t> firstVertex_;     // per feature
  std::vector<std::size_t> firstAttribute_;  // per feature
  std::vector<Colour> colours_;
  std::vector<int> penWidths_;
  std::string attributeBytes_;
  std::vector<std::size_t> attributeEnds_;  // per attribute
  double currentLength_ = 0.0;
  std::optional<Geodesic> geodesic_;
};

}  // namespace tessaro
