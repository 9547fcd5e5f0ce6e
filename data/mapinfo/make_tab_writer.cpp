#include "data/mapinfo/make_tab_writer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "data/mapinfo/tab_output.h"
#include "platform/mitab.h"

namespace tessaro {

namespace {

constexpr int kSymbolNumber = 35;    // MapInfo's star among the "Map Symbols"
constexpr int kSymbolSizeExtra = 5;  // a point's size is its pen width plus this, in points
constexpr double kSmallestRange = 0.0001;

}  // namespace

void TabFeatureWriter::AddField(FieldType field) {
  field.name = ClaimMapInfoName(names_, field.name);
  fields_.push_back(std::move(field));
}

void TabFeatureWriter::BeginFeature(Colour colour, int penWidth) {
  firstVertex_.push_back(xs_.size());
  firstAttribute_.push_back(attributeEnds_.size());
  colours_.push_back(colour);
  penWidths_.push_back(penWidth);
  currentLength_ = 0.0;
}

void TabFeatureWriter::AddAttribute(std::string_view text) {
  attributeBytes_.append(text);
  attributeEnds_.push_back(attributeBytes_.size());
}

void TabFeatureWriter::AddVertex(double x, double y) {
  if (!firstVertex_.empty() && xs_.size() > firstVertex_.back()) {
    const double step =
        geodesic_ ? geodesic_->Distance(xs_.back(), ys_.back(), x, y) : std::hypot(x - xs_.back(), y - ys_.back());
    if (!std::isnan(step)) currentLength_ += step;
  }
  xs_.push_back(x);
  ys_.push_back(y);
}

TabFeatureWriter::Bounds TabFeatureWriter::ComputeBounds(double margin) const {
  if (xs_.empty()) return {0, 0, 0, 0};
  const auto [minX, maxX] = std::minmax_element(xs_.begin(), xs_.end());
  const auto [minY, maxY] = std::minmax_element(ys_.begin(), ys_.end());
  const double rx = *maxX > *minX ? *maxX - *minX : kSmallestRange;
  const double ry = *maxY > *minY ? *maxY - *minY : kSmallestRange;
  return {*maxY + margin * ry, *minY - margin * ry, *maxX + margin * rx, *minX - margin * rx};
}

std::vector<std::size_t> TabFeatureWriter::LongestValues() const {
  std::vector<std::size_t> longest(fields_.size(), 0);
  const std::size_t features = firstAttribute_.size();
  for (std::size_t f = 0; f < features; ++f) {
    const std::size_t firstAttribute = firstAttribute_[f];
    const std::size_t endAttribute = f + 1 < features ? firstAttribute_[f + 1] : attributeEnds_.size();
    for (std::size_t a = firstAttribute; a < endAttribute && a - firstAttribute < longest.size(); ++a) {
      const std::size_t from = a == 0 ? 0 : attributeEnds_[a - 1];
      longest[a - firstAttribute] = std::max(longest[a - firstAttribute], attributeEnds_[a] - from);
    }
  }
  return longest;
}

bool TabFeatureWriter::Write(const std::string& path, const std::string& clause, TabFeatureKind kind,
                             std::string& error) const {
  // Lines get a wider margin than points, as the two writers always had.
  const Bounds bounds = ComputeBounds(kind == TabFeatureKind::Lines ? 2.0 : 1.0);
  const std::size_t features = firstVertex_.size();
  MitabDatasetPtr table(mitab_c_create(path, "tab", clause, bounds.north, bounds.south, bounds.east, bounds.west));
  if (!table) {
    error = mitab_c_get_last_error();
    return false;
  }
  const std::vector<std::size_t> longest = LongestValues();
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const FieldType& field = fields_[i];
    if (mitab_c_add_field(table.get(), field.name, field.typeCode, WrittenFieldWidth(field, longest[i]),
                          field.precision, 0, 0) < 0) {
      error = mitab_c_get_last_error();
      return false;
    }
  }
  const int fieldCount = static_cast<int>(fields_.size());
  std::string value;
  // One feature of each kind, filled and written again for every row: the rows differ only in
  // their values, vertices and style.
  MitabFeaturePtr pointFeature, lineFeature;
  for (std::size_t f = 0; f < features; ++f) {
    const std::size_t first = firstVertex_[f];
    const std::size_t end = f + 1 < features ? firstVertex_[f + 1] : xs_.size();
    if (end == first) continue;
    const bool point = kind == TabFeatureKind::Points || end - first == 1;
    MitabFeaturePtr& kept = point ? pointFeature : lineFeature;
    if (!kept) {
      kept.reset(mitab_c_create_feature(table.get(), point ? mitab::kFontPoint : mitab::kPolyline));
      if (point) mitab_c_set_font(kept.get(), "Map Symbols");
    }
    mitab_feature feature = kept.get();
    const int colour = static_cast<int>(colours_[f]);
    if (point)
      mitab_c_set_symbol(feature, kSymbolNumber, penWidths_[f] + kSymbolSizeExtra, colour);
    else
      mitab_c_set_pen(feature, penWidths_[f], mitab::kSolidPen, colour);
    // Every field is set, the missing ones to null, so that nothing of the row before stays.
    const std::size_t firstAttribute = firstAttribute_[f];
    const std::size_t endAttribute = f + 1 < features ? firstAttribute_[f + 1] : attributeEnds_.size();
    for (int field = 0; field < fieldCount; ++field) {
      const std::size_t a = firstAttribute + static_cast<std::size_t>(field);
      if (a < endAttribute) {
        const std::size_t from = a == 0 ? 0 : attributeEnds_[a - 1];
        value.assign(attributeBytes_, from, attributeEnds_[a] - from);
      } else {
        value.clear();
      }
      mitab_c_set_field(feature, field, value);
    }
    const int count = point ? 1 : static_cast<int>(end - first);
    mitab_c_set_points(feature, 0, count, xs_.data() + first, ys_.data() + first);
    if (!mitab_c_write_feature(table.get(), feature)) {
      error = mitab_c_get_last_error();
      return false;
    }
  }
  if (FinishTab(std::move(table), DecimalStyle::Spaced)) return true;
  error = mitab_c_get_last_error();
  return false;
}

}  // namespace tessaro
