#pragma once
// A 10,000 x 10,000 float grid written once per benchmark process as a .grd and as an .ers
// copy of the same cells (for GDAL), removed when the process ends.

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tessaro::bench {

namespace fs = std::filesystem;

constexpr int kSide = 10000;
constexpr std::int64_t kCellBytes = std::int64_t{4} * kSide * kSide;

struct Files {
  fs::path folder;
  std::string grd;
  std::string ers;

  Files() {
    folder = fs::temp_directory_path() / ("tessaro_grid_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    grd = (folder / "big.grd").string();
    ers = (folder / "big.ers").string();
    std::vector<float> row(kSide);
    std::string header(512, '\0');
    const std::int32_t ints[] = {4, 2, kSide, kSide, 1};
    const double doubles[] = {25, 25, 500000, 7000000};
    std::memcpy(header.data(), ints, sizeof ints);
    std::memcpy(header.data() + 20, doubles, sizeof doubles);
    std::ofstream grdOut(grd, std::ios::binary);
    std::ofstream dataOut((folder / "big").string(), std::ios::binary);
    grdOut.write(header.data(), static_cast<std::streamsize>(header.size()));
    for (int r = 0; r < kSide; ++r) {
      for (int c = 0; c < kSide; ++c)
        row[c] = (c + r) % 997 == 0 ? -1e32f : static_cast<float>((c * 7 + r * 13) % 10007) * 0.5f;
      grdOut.write(reinterpret_cast<const char*>(row.data()), kSide * 4);
      dataOut.write(reinterpret_cast<const char*>(row.data()), kSide * 4);
    }
    std::ofstream(ers) << "DatasetHeader Begin\n\tVersion = \"6.0\"\n\tDataSetType = ERStorage\n"
                          "\tDataType = Raster\n\tByteOrder = LSBFirst\n\tRasterInfo Begin\n"
                          "\t\tCellType = IEEE4ByteReal\n\t\tNullCellValue = -1e32\n"
                          "\t\tNrOfLines = 10000\n\t\tNrOfCellsPerLine = 10000\n\t\tNrOfBands = 1\n"
                          "\t\tCellInfo Begin\n\t\t\tXdimension = 25\n\t\t\tYdimension = 25\n"
                          "\t\tCellInfo End\n\t\tRegistrationCoord Begin\n\t\t\tEastings = 500000\n"
                          "\t\t\tNorthings = 7250000\n\t\tRegistrationCoord End\n\tRasterInfo End\n"
                          "DatasetHeader End\n";
    grdOut.close();
    dataOut.close();
    // The figures are for files in the page cache: settle the freshly written pages first.
    std::ifstream warm(grd, std::ios::binary);
    while (warm.read(reinterpret_cast<char*>(row.data()), kSide * 4)) {
    }
  }
  ~Files() {
    std::error_code error;
    fs::remove_all(folder, error);
  }
};

inline Files& TestFiles() {
  static Files files;
  return files;
}

}  // namespace tessaro::bench
