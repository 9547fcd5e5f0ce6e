#pragma once
// MapInfo layers written by our own writer for the tests: features with one text field "id".

#include <memory>
#include <string>
#include <vector>

#include "data/mapinfo/polygon.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/field_type.h"

namespace tessaro::test {

// Writes the features (attributes replaced by their number from 1) to path; false on failure.
inline bool WriteIdLayer(const std::string& path, std::vector<std::unique_ptr<POLYGON>> features) {
  TabGrid layer;
  FieldType id;
  SetFieldName(id, "id");
  id.typeCode = kFieldChar;
  id.width = 10;
  layer.fields = {id};
  for (auto& feature : features) {
    feature->attributes = {std::to_string(layer.features.size() + 1)};
    layer.features.push_back(std::move(feature));
  }
  return layer.WriteTab(path);
}

}  // namespace tessaro::test
