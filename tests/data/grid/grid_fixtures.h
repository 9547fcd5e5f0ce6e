#pragma once
// Grid and histogram files written by the grid tests.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/grid/grid_model.h"
#include "tests/support/test_support.h"

namespace tessaro::test {

template <typename T>
void Put(std::string& bytes, std::size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

template <typename T>
T Get(const std::string& bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// Copies the files named from tests/data/grids/ into dir; returns the path of the first copy.
inline std::string CopyGridFixtures(const TempDir& dir, std::initializer_list<const char*> names) {
  std::string first;
  for (const char* name : names) {
    const std::string to = dir.File(name);
    std::filesystem::copy_file(TestDataPath(std::string("grids/") + name), to,
                               std::filesystem::copy_options::overwrite_existing);
    if (first.empty()) first = to;
  }
  return first;
}

struct GrdFixture {
  std::int32_t ES = 4, SF = 2, NE = 3, NV = 2, KX = 1;
  double DE = 10, DV = 20, X0 = 500000, Y0 = 7000000;
  float IZMIN = 0, IZMAX = 0;
  std::vector<float> cells;  // NE x NV; filled with index values when empty

  std::string Bytes() const {
    std::string bytes(512, '\0');
    Put(bytes, 0, ES);
    Put(bytes, 4, SF);
    Put(bytes, 8, NE);
    Put(bytes, 12, NV);
    Put(bytes, 16, KX);
    Put(bytes, 20, DE);
    Put(bytes, 28, DV);
    Put(bytes, 36, X0);
    Put(bytes, 44, Y0);
    Put(bytes, 68, 1.0);  // ZMULT
    Put(bytes, 160, IZMIN);
    Put(bytes, 164, IZMAX);
    std::vector<float> values = cells;
    if (values.empty())
      for (int i = 0; i < NE * NV; ++i) values.push_back(static_cast<float>(i));
    bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(float));
    return bytes;
  }
};

// A .hst file of the range; table entry i holds level, or i when level is negative. A size below
// the full one cuts the file short.
inline std::string HstBytes(float min, float max, std::size_t size = GridHistogram::kHstFileSize,
                            std::int32_t level = -1) {
  std::string bytes(static_cast<std::size_t>(GridHistogram::kHstFileSize), '\0');
  Put(bytes, 2, min);
  Put(bytes, 6, max);
  for (int i = 0; i < GridHistogram::kBins; ++i)
    Put(bytes, 10 + 4 * static_cast<std::size_t>(i), level < 0 ? static_cast<std::int32_t>(i) : level);
  bytes.resize(size);
  return bytes;
}

}  // namespace tessaro::test
