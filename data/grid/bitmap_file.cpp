#include "data/grid/bitmap_file.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "foundation/parallel_blocks.h"
#include "platform/atomic_file.h"

namespace tessaro {

namespace {

constexpr std::int64_t kHeaderBytes = 14 + 40;
// Rows converted and written at a time: a few megabytes, so a picture of 10^8 pixels needs no
// second copy of itself in memory.
constexpr std::int64_t kChunkBytes = std::int64_t{8} << 20;
constexpr std::int64_t kRowsPerTask = 64;

void PutU16(std::string& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>(value >> 8);
}
void PutU32(std::string& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The file and info headers of a bottom-up, uncompressed 24-bit bitmap.
std::string BitmapHeader(int width, int height, std::int64_t rowBytes) {
  std::string header(static_cast<std::size_t>(kHeaderBytes), '\0');
  const std::int64_t pixels = rowBytes * height;
  header[0] = 'B';
  header[1] = 'M';
  PutU32(header, 2, static_cast<std::uint32_t>(kHeaderBytes + pixels));
  PutU32(header, 10, static_cast<std::uint32_t>(kHeaderBytes));
  PutU32(header, 14, 40);
  PutU32(header, 18, static_cast<std::uint32_t>(width));
  PutU32(header, 22, static_cast<std::uint32_t>(height));
  PutU16(header, 26, 1);   // planes
  PutU16(header, 28, 24);  // bits per pixel
  PutU32(header, 34, static_cast<std::uint32_t>(pixels));
  PutU32(header, 38, 2835);  // 72 dots per inch
  PutU32(header, 42, 2835);
  return header;
}

}  // namespace

bool SaveBitmapFile(const QImage& image, const std::string& path, std::string& error) {
  AtomicFile out(path);
  if (WriteBitmapFile(image, out, path, error) && out.Commit()) return true;
  if (error.empty()) error = out.Error().empty() ? "Cannot write " + path : out.Error();
  return false;
}

bool WriteBitmapFile(const QImage& image, AtomicFile& out, const std::string& path, std::string& error) {
  const QImage picture = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                             ? image
                             : image.convertToFormat(QImage::Format_RGB32);
  const int width = picture.width();
  const int height = picture.height();
  const std::int64_t rowBytes = (static_cast<std::int64_t>(width) * 3 + 3) / 4 * 4;
  if (picture.isNull() || kHeaderBytes + rowBytes * height > std::numeric_limits<std::uint32_t>::max()) {
    error = "Cannot write " + path + ": the picture is " + (picture.isNull() ? "empty" : "too large for a bitmap");
    return false;
  }
  bool written = out.Write(BitmapHeader(width, height, rowBytes));
  // Rows go bottom-up, each pixel as blue, green, red, each row padded to 4 bytes.
  const std::int64_t chunkRows = std::max<std::int64_t>(1, kChunkBytes / rowBytes);
  std::string chunk;
  for (std::int64_t first = 0; first < height && written; first += chunkRows) {
    const std::int64_t rows = std::min<std::int64_t>(chunkRows, height - first);
    chunk.assign(static_cast<std::size_t>(rows * rowBytes), '\0');
    ParallelBlocks(rows, kRowsPerTask, [&](std::int64_t, std::int64_t begin, std::int64_t end) {
      for (std::int64_t r = begin; r < end; ++r) {
        const int y = static_cast<int>(height - 1 - (first + r));
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* target = reinterpret_cast<unsigned char*>(chunk.data() + r * rowBytes);
        for (int x = 0; x < width; ++x) {
          const QRgb pixel = source[x];
          target[3 * x] = static_cast<unsigned char>(qBlue(pixel));
          target[3 * x + 1] = static_cast<unsigned char>(qGreen(pixel));
          target[3 * x + 2] = static_cast<unsigned char>(qRed(pixel));
        }
      }
    });
    written = out.Write(chunk);
  }
  if (written) return true;
  error = out.Error().empty() ? "Cannot write " + path : out.Error();
  return false;
}

}  // namespace tessaro
