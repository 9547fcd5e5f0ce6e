#pragma once
// Writes the benchmark grids: a .grd of float cells from a function of column and row.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace tessaro::bench {

// side x side cells of size metres from (x0, y0) (the centre of the south-west cell), row 0 south.
template <typename Cell>
bool WriteGrd(const std::string& path, int side, double size, double x0, double y0, Cell cell) {
  std::string header(512, '\0');
  const std::int32_t ints[] = {4, 2, side, side, 1};
  const double doubles[] = {size, size, x0, y0};
  std::memcpy(header.data(), ints, sizeof ints);
  std::memcpy(header.data() + 20, doubles, sizeof doubles);
  std::ofstream out(path, std::ios::binary);
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  std::vector<float> row(static_cast<std::size_t>(side));
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) row[static_cast<std::size_t>(c)] = cell(c, r);
    out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size() * 4));
  }
  return static_cast<bool>(out);
}

}  // namespace tessaro::bench
