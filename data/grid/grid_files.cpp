// Reading and writing grid files: .grd (512-byte header, float32 cells), .ers with its data
// file, the custom .dbf grid, XYZ text and .hst histograms.
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "data/grid/ers_header.h"
#include "data/grid/grid_model.h"
#include "foundation/ascii_text.h"
#include "foundation/file_paths.h"
#include "platform/atomic_file.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

namespace fs = std::filesystem;

static_assert(std::endian::native == std::endian::little,
              "grid cells are read and written as little-endian blocks");

// Layout of a .grd file.
constexpr std::int64_t kGrdHeaderBytes = 168;  // ES .. IZMAX
constexpr std::int64_t kGrdDataOffset = 512;   // cells start here
constexpr std::size_t kReservedOffset = 52;    // the 108 reserved bytes
constexpr std::size_t kZBaseInReserved = 8;    // value base, float64
constexpr std::size_t kZMultInReserved = 16;   // value multiplier, float64
constexpr std::int32_t kFloatCellBytes = 4;    // ES of float32 cells
constexpr std::int32_t kFloatDataType = 2;     // SF of float32 cells

// Layout of the custom .dbf grid.
constexpr std::int64_t kDbfDataOffset = 64;

const char* const kFileErrorText =
    "Can't perform one of the following file operations: Open, Seek, Read, Close.";

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

void ShowFileError() {
  Prompts().Question(kFileErrorText, "File Error", PromptButtons::OkCancel, PromptIcon::Error);
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && AsciiLowered(text.substr(text.size() - end.size())) == end;
}

std::int64_t FileBytes(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  return error ? -1 : static_cast<std::int64_t>(size);
}

FilePtr OpenRead(const std::string& path) { return FilePtr(std::fopen(path.c_str(), "rb")); }

bool ReadAt(std::FILE* file, std::int64_t offset, void* buffer, std::size_t bytes) {
  return fseeko(file, offset, SEEK_SET) == 0 && std::fread(buffer, 1, bytes, file) == bytes;
}

// Reads bytes at offset with pread, which keeps no file position, so blocks of one file can be
// read on several threads at once.
bool ReadFully(int descriptor, std::int64_t offset, void* buffer, std::size_t bytes) {
  auto* to = static_cast<char*>(buffer);
  while (bytes > 0) {
    const ssize_t got = pread(descriptor, to, bytes, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    to += got;
    offset += got;
    bytes -= static_cast<std::size_t>(got);
  }
  return true;
}

// One piece of a scattered read: bytes of the file from offset go to memory at to.
struct ReadPiece {
  std::int64_t offset;
  char* to;
  std::size_t bytes;
};

// Reads pieces given in file order, each run of pieces that follow one another in the file with
// one system call (the pieces' memory may lie anywhere). False when the file ends early or a read
// fails.
bool ReadPieces(int descriptor, std::vector<ReadPiece>& pieces) {
  constexpr std::size_t kMostPiecesPerCall = 1024;  // IOV_MAX on Linux
  std::vector<iovec> vectors;
  for (std::size_t first = 0; first < pieces.size();) {
    std::size_t last = first + 1;
    while (last < pieces.size() && last - first < kMostPiecesPerCall &&
           pieces[last].offset == pieces[last - 1].offset + static_cast<std::int64_t>(pieces[last - 1].bytes))
      ++last;
    vectors.clear();
    for (std::size_t k = first; k < last; ++k) vectors.push_back({pieces[k].to, pieces[k].bytes});
    std::int64_t offset = pieces[first].offset;
    std::size_t next = 0;
    while (next < vectors.size()) {
      const ssize_t got = preadv(descriptor, vectors.data() + next, static_cast<int>(vectors.size() - next),
                                 static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      offset += got;
      // Steps past the pieces read whole, and into the one read in part.
      auto left = static_cast<std::size_t>(got);
      while (next < vectors.size() && left >= vectors[next].iov_len) left -= vectors[next++].iov_len;
      if (next < vectors.size()) {
        vectors[next].iov_base = static_cast<char*>(vectors[next].iov_base) + left;
        vectors[next].iov_len -= left;
      }
    }
    first = last;
  }
  return true;
}

// Visits cells [begin, end) of a grid of NE x NV cells whose file holds the rows in the opposite
// order, one run within a row at a time: read(at, fileRow, column, run). False when a read was.
template <typename ReadRun>
bool ForFlippedRuns(std::int64_t begin, std::int64_t end, std::int64_t NE, std::int64_t NV, ReadRun read) {
  for (std::int64_t at = begin; at < end;) {
    const std::int64_t column = at % NE;
    const std::int64_t run = std::min(end - at, NE - column);
    if (!read(at, NV - 1 - at / NE, column, run)) return false;
    at += run;
  }
  return true;
}

// Reads float cells [begin, end) of a grid whose file holds its rows of NE cells in the opposite
// order, each row stride bytes after the one before from dataOffset: the block's rows are read in
// file order, each into its flipped place, with one call for rows that follow one another.
bool ReadFlippedCells(int descriptor, std::int64_t dataOffset, std::int64_t stride, std::int64_t begin,
                      std::int64_t end, std::int64_t NE, std::int64_t NV, float* cells) {
  std::vector<ReadPiece> pieces;
  ForFlippedRuns(begin, end, NE, NV, [&](std::int64_t at, std::int64_t fileRow, std::int64_t column, std::int64_t run) {
    pieces.push_back({dataOffset + fileRow * stride + column * std::int64_t{sizeof(float)},
                      reinterpret_cast<char*>(cells + at), static_cast<std::size_t>(run) * sizeof(float)});
    return true;
  });
  std::reverse(pieces.begin(), pieces.end());
  return ReadPieces(descriptor, pieces);
}

template <typename T>
T Field(const unsigned char* bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

template <typename T>
void PutField(unsigned char* bytes, std::size_t offset, T value) {
  std::memcpy(bytes + offset, &value, sizeof value);
}

void ShowRefusal(const std::string& path, const std::string& why) {
  ShowError(path + ": " + why, "File Error");
}

// A cell size that is zero, negative, subnormal, infinite or NaN places no cell anywhere, and a
// subnormal one makes every step along the grid (profiles, conversions) countless. Checked in
// the type stored: a subnormal float widens to a normal double.
template <typename T>
bool RefuseCellSize(const std::string& path, T east, T north) {
  const auto isCellSize = [](T size) { return size > 0 && std::isnormal(size); };
  if (isCellSize(east) && isCellSize(north)) return false;
  char text[96];
  std::snprintf(text, sizeof text, "its cell size (%g by %g) is not a positive number", static_cast<double>(east),
                static_cast<double>(north));
  ShowRefusal(path, text);
  return true;
}

// Surfer grids share the .grd extension; their first four bytes name the variant.
bool IsSurferGrid(const unsigned char* bytes) {
  return std::memcmp(bytes, "DSBB", 4) == 0 || std::memcmp(bytes, "DSRB", 4) == 0 ||
         std::memcmp(bytes, "DSAA", 4) == 0;
}

GrdHeader ParseGrdHeader(const unsigned char* bytes) {
  GrdHeader header;
  header.ES = Field<std::int32_t>(bytes, 0);
  header.SF = Field<std::int32_t>(bytes, 4);
  header.NE = Field<std::int32_t>(bytes, 8);
  header.NV = Field<std::int32_t>(bytes, 12);
  header.KX = Field<std::int32_t>(bytes, 16);
  header.DE = Field<double>(bytes, 20);
  header.DV = Field<double>(bytes, 28);
  header.X0 = Field<double>(bytes, 36);
  header.Y0 = Field<double>(bytes, 44);
  std::memcpy(header.reserved.data(), bytes + kReservedOffset, header.reserved.size());
  header.IZMIN = Field<float>(bytes, 160);
  header.IZMAX = Field<float>(bytes, 164);
  return header;
}

// The header as written: the cells are always float32, so grids that came from another
// format say so, and an unset multiplier would scale every value to zero for other readers.
void EncodeGrdHeader(const GrdHeader& header, unsigned char* bytes) {
  const bool floatCells = header.ES == kFloatCellBytes;
  PutField(bytes, 0, floatCells ? header.ES : kFloatCellBytes);
  PutField(bytes, 4, floatCells ? header.SF : kFloatDataType);
  PutField(bytes, 8, header.NE);
  PutField(bytes, 12, header.NV);
  PutField(bytes, 16, header.KX);
  PutField(bytes, 20, header.DE);
  PutField(bytes, 28, header.DV);
  PutField(bytes, 36, header.X0);
  PutField(bytes, 44, header.Y0);
  std::memcpy(bytes + kReservedOffset, header.reserved.data(), header.reserved.size());
  if (Field<double>(bytes, kReservedOffset + kZMultInReserved) == 0) {
    PutField(bytes, kReservedOffset + kZBaseInReserved, 0.0);
    PutField(bytes, kReservedOffset + kZMultInReserved, 1.0);
  }
  PutField(bytes, 160, header.IZMIN);
  PutField(bytes, 164, header.IZMAX);
}

// Writes the cells of grid, nulls as the .grd null.
bool WriteGrdCells(const GridDataDB& grid, AtomicFile& out) {
  const GridCells& cells = grid.cells;
  // A .grd has one null, -1e32: a cell that this grid holds as null (its own null value, such as
  // an .ers file's, or NaN) is written as that, or it would come back as data.
  constexpr std::size_t kChunk = std::size_t{1} << 18;
  std::vector<float> chunk;
  for (std::size_t from = 0; from < cells.size(); from += kChunk) {
    const std::size_t count = std::min(kChunk, cells.size() - from);
    chunk.assign(cells.begin() + static_cast<std::ptrdiff_t>(from),
                 cells.begin() + static_cast<std::ptrdiff_t>(from + count));
    // The null value in a local: the writes to chunk could otherwise change the grid's own.
    const float null = grid.nullValue;
    for (float& value : chunk) value = IsGridValue(value, null) ? value : kGridNull;
    if (!out.Write(std::string_view(reinterpret_cast<const char*>(chunk.data()), count * sizeof(float))))
      return false;
  }
  return true;
}

}  // namespace

bool GridDataDB::LoadGridFile(const std::string& path) {
  fileName = path;
  if (loaded) return loaded;
  const std::string existing = FindExistingFile(path);
  if (existing.empty()) return loaded;
  const std::string kind = AsciiLowered(extension.empty() ? fs::path(path).extension().string() : extension);
  try {
    if (kind == ".grd")
      ReadGrd(existing);
    else if (kind == ".ers")
      ReadErs(existing);
    else if (kind == ".dbf")
      ReadDbf(existing);
  } catch (const std::exception&) {
    loaded = false;
    cells = {};
    ShowFileError();
  }
  return loaded;
}

bool GridDataDB::ReadGrd(const std::string& path) {
  const auto in = OpenRead(path);
  const std::int64_t size = FileBytes(path);
  if (!in || size < 0) {
    ShowFileError();
    return false;
  }
  unsigned char bytes[kGrdHeaderBytes] = {};
  if (size < 4 || !ReadAt(in.get(), 0, bytes, 4) || IsSurferGrid(bytes)) {
    ShowRefusal(path, "not a supported grid");
    return false;
  }
  if (size < kGrdHeaderBytes || !ReadAt(in.get(), 0, bytes, sizeof bytes)) {
    ShowRefusal(path, "the grid header is incomplete");
    return false;
  }
  const GrdHeader read = ParseGrdHeader(bytes);
  if (read.ES != kFloatCellBytes || read.SF != kFloatDataType) {
    ShowRefusal(path, "its cells are not 4-byte floats (cell size " + std::to_string(read.ES) +
                          ", data type " + std::to_string(read.SF) + ")");
    return false;
  }
  // Compared by division: 4 x NE x NV of a hostile header overflows even 64 bits.
  if (read.NE <= 0 || read.NV <= 0 || read.NV > (size - kGrdDataOffset) / 4 / read.NE) {
    ShowRefusal(path, "the grid header does not match the file's size");
    return false;
  }
  // A grid stored north first may give its row step as negative.
  if (RefuseCellSize(path, read.DE, read.KX == -2 ? std::abs(read.DV) : read.DV)) return false;
  header = read;
  if (!AllocateCells()) return false;
  // Every consumer counts rows from the south: a grid stored north first has its rows put in
  // that order as they are read.
  const bool northFirst = header.KX == -2;
  const int descriptor = fileno(in.get());
  const auto NE = static_cast<std::int64_t>(header.NE);
  const auto NV = static_cast<std::int64_t>(header.NV);
  const auto fillBlock = [&](std::int64_t begin, std::int64_t end) {
    if (!northFirst)
      return ReadFully(descriptor, kGrdDataOffset + begin * 4, cells.data() + begin,
                       static_cast<std::size_t>(end - begin) * sizeof(float));
    return ReadFlippedCells(descriptor, kGrdDataOffset, NE * std::int64_t{sizeof(float)}, begin, end, NE, NV,
                            cells.data());
  };
  // The cells are read on all cores into memory nobody cleared, and each block is summarised
  // while it is in the cache: the range and the statistics' sums need no second pass.
  CellSummary summary;
  if (!FillAndSummariseCells(cells, nullValue, fillBlock, summary)) {
    cells = {};
    ShowFileError();
    return false;
  }
  if (northFirst) {
    const double step = std::abs(header.DV);
    header.Y0 -= (header.NV - 1) * step;
    header.DV = step;
    header.KX = 1;
  }
  loaded = true;
  HoldSummary(summary);
  ComputeMinMax();
  if (HoldsStoredRange(header)) {
    calcMin = header.IZMIN;
    calcMax = header.IZMAX;
  }
  SizeImageForCells();
  ComputeRanges();
  return true;
}

namespace {

// An .ers header is a few hundred bytes of text; anything huge is not one.
constexpr std::int64_t kMaxErsHeaderBytes = 1 << 20;

template <typename T>
T Decode(const unsigned char* bytes, bool swap) {
  unsigned char copy[sizeof(T)];
  std::memcpy(copy, bytes, sizeof(T));
  if (swap) std::reverse(copy, copy + sizeof(T));
  T value;
  std::memcpy(&value, copy, sizeof(T));
  return value;
}

template <typename T>
void ConvertCells(const unsigned char* in, float* out, std::size_t count, bool swap) {
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(Decode<T>(in + i * sizeof(T), swap));
}

// count cells of band 1 converted to float32.
void ConvertRun(const ErsHeader& ers, const unsigned char* in, float* out, std::size_t count) {
  const bool swap = ers.msbFirst;  // the cells are converted on a little-endian host
  switch (ers.cellType) {
    case ErsCellType::Float32: ConvertCells<float>(in, out, count, swap); break;
    case ErsCellType::Float64: ConvertCells<double>(in, out, count, swap); break;
    case ErsCellType::Int8: ConvertCells<std::int8_t>(in, out, count, swap); break;
    case ErsCellType::UInt8: ConvertCells<std::uint8_t>(in, out, count, swap); break;
    case ErsCellType::Int16: ConvertCells<std::int16_t>(in, out, count, swap); break;
    case ErsCellType::UInt16: ConvertCells<std::uint16_t>(in, out, count, swap); break;
    case ErsCellType::Int32: ConvertCells<std::int32_t>(in, out, count, swap); break;
    case ErsCellType::UInt32: ConvertCells<std::uint32_t>(in, out, count, swap); break;
  }
}

std::string ReadText(const std::string& path, std::int64_t limit) {
  const auto size = FileBytes(path);
  const auto in = OpenRead(path);
  if (!in || size < 0 || size > limit) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  return ReadAt(in.get(), 0, text.data(), text.size()) ? text : std::string();
}

// Grid header of an .ers raster: the model keeps the southern row first and the origin at the
// centre of cell (0, 0), while the file starts with the northern line and registers the top-left
// corner of its registration cell.
GrdHeader GridHeaderOf(const ErsHeader& ers, GrdHeader header) {
  const double left = ers.registrationEast - ers.registrationCellX * ers.xDimension;
  const double top = ers.registrationNorth + ers.registrationCellY * ers.yDimension;
  header.ES = 1;
  header.KX = 1;
  header.NE = ers.cellsPerLine;
  header.NV = ers.lines;
  header.DE = ers.xDimension;
  header.DV = ers.yDimension;
  header.X0 = left + ers.xDimension * 0.5;
  header.Y0 = top - ers.lines * ers.yDimension + ers.yDimension * 0.5;
  return header;
}

}  // namespace

bool GridDataDB::ReadErs(const std::string& path) {
  const auto parsed = ParseErsHeader(ReadText(path, kMaxErsHeaderBytes));
  if (!parsed.header) {
    ShowRefusal(path, "not a supported grid (" + parsed.error + ")");
    return false;
  }
  const ErsHeader& ers = *parsed.header;
  if (RefuseCellSize(path, ers.xDimension, ers.yDimension)) return false;
  const std::string dataPath = FindExistingFile(path.substr(0, path.size() - 4));
  const auto in = dataPath.empty() ? nullptr : OpenRead(dataPath);
  if (!in) {
    ShowFileError();
    return false;
  }
  const std::int64_t lineBytes = std::int64_t{ers.CellBytes()} * ers.cellsPerLine;
  const std::int64_t strideBytes = lineBytes * ers.bands;
  const std::int64_t available = FileBytes(dataPath) - ers.headerOffset;
  if (available < 0 || strideBytes > available / ers.lines) {
    ShowRefusal(dataPath, "the data file is shorter than its header says");
    return false;
  }
  header = GridHeaderOf(ers, header);
  lonLat = ers.geographic;
  datum = ers.datum;
  lengthUnit.assign(ers.units == "meters" || ers.units == "metres" ? 1 : 0, 'm');
  nullValue = ers.nullCellValue ? static_cast<float>(*ers.nullCellValue) : kGridNull;
  dataOffset = ers.headerOffset;
  if (!AllocateCells()) return false;
  // The file starts with the northern line, the model with the southern row: each block of cells
  // is read from its flipped lines on the worker threads, and summarised while cached.
  // Little-endian float32 cells, the common case, are read straight into place.
  const bool direct = ers.cellType == ErsCellType::Float32 && !ers.msbFirst;
  const int descriptor = fileno(in.get());
  const auto NE = static_cast<std::int64_t>(ers.cellsPerLine);
  const auto NV = static_cast<std::int64_t>(ers.lines);
  const std::int64_t cellBytes = ers.CellBytes();
  const auto fillBlock = [&](std::int64_t begin, std::int64_t end) {
    if (direct) return ReadFlippedCells(descriptor, dataOffset, strideBytes, begin, end, NE, NV, cells.data());
    std::vector<unsigned char> raw(static_cast<std::size_t>(std::min(end - begin, NE) * cellBytes));
    return ForFlippedRuns(
        begin, end, NE, NV,
        [&](std::int64_t at, std::int64_t fileLine, std::int64_t column, std::int64_t run) {
          const std::int64_t offset = dataOffset + fileLine * strideBytes + column * cellBytes;
          if (!ReadFully(descriptor, offset, raw.data(), static_cast<std::size_t>(run * cellBytes))) return false;
          ConvertRun(ers, raw.data(), cells.data() + at, static_cast<std::size_t>(run));
          return true;
        });
  };
  CellSummary summary;
  if (!FillAndSummariseCells(cells, nullValue, fillBlock, summary)) {
    cells = {};
    ShowFileError();
    return false;
  }
  loaded = true;
  HoldSummary(summary);
  SizeImageForCells();
  ComputeRanges();
  ComputeMinMax();
  return true;
}

bool GridDataDB::ReadDbf(const std::string& path) {
  const auto in = OpenRead(path);
  const std::int64_t size = FileBytes(path);
  unsigned char bytes[kDbfDataOffset] = {};
  if (!in || size < 0) {
    ShowFileError();
    return false;
  }
  if (size < kDbfDataOffset || !ReadAt(in.get(), 0, bytes, sizeof bytes)) {
    ShowRefusal(path, "the grid header is incomplete");
    return false;
  }
  // Counts are read unsigned: no grid has negative sides, and this admits up to 65,535.
  const std::int32_t NE = Field<std::uint16_t>(bytes, 48);
  const std::int32_t NV = Field<std::uint16_t>(bytes, 50);
  const std::int64_t cellBytes = std::int64_t{4} * NE * NV;
  if (NE == 0 || NV == 0 || kDbfDataOffset + cellBytes > size) {
    ShowRefusal(path, "the grid header does not match the file's size");
    return false;
  }
  const float cellEast = Field<float>(bytes, 40);
  const float cellNorth = Field<float>(bytes, 44);
  if (RefuseCellSize(path, cellEast, cellNorth)) return false;
  header.X0 = Field<float>(bytes, 32);
  header.Y0 = Field<float>(bytes, 36);
  header.DE = Field<float>(bytes, 40);
  header.DV = Field<float>(bytes, 44);
  header.NE = NE;
  header.NV = NV;
  header.ES = 1;
  header.KX = 1;
  header.IZMAX = Field<float>(bytes, 52);
  header.IZMIN = Field<float>(bytes, 60);
  if (HoldsStoredRange(header)) {
    calcMin = header.IZMIN;
    calcMax = header.IZMAX;
  }
  if (!AllocateCells()) return false;
  if (!ReadAt(in.get(), kDbfDataOffset, cells.data(), static_cast<std::size_t>(cellBytes))) {
    cells = {};
    ShowFileError();
    return false;
  }
  loaded = true;
  SizeImageForCells();
  ComputeRanges();
  return true;
}

bool GridDataDB::SaveGrd(const std::string& requested, bool interactive, bool force) {
  std::string path = requested;
  if (interactive && !EndsWithIgnoringCase(path, ".grd")) path += ".grd";
  if (!loaded) return false;
  if (interactive && !force && path == fileName) {
    ShowMessage("Can't overwrite original grid file!");
    return false;
  }
  if (interactive && !force && !FindExistingFile(path).empty()) {
    const auto answer = Prompts().Question("Overwrite File: " + path, "FILE EXISTS!", PromptButtons::YesNo,
                                           PromptIcon::Question);
    if (answer != PromptAnswer::Yes) {
      ShowMessage("Nothing Done!");
      return false;
    }
  }
  // A grid made empty-like and filled by a tool has no range yet; take it from its cells.
  if (!minMaxComputed) ScanCellRange();
  header.IZMIN = calcMin;
  header.IZMAX = calcMax;
  AtomicFile out(path);
  unsigned char bytes[kGrdDataOffset] = {};
  EncodeGrdHeader(header, bytes);
  if (!out.Write(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes)) ||
      !WriteGrdCells(*this, out) || !out.Commit()) {
    // Names the file and the system's reason, also when the temporary file could not be made.
    ShowError(out.Error(), "File Error");
    return false;
  }
  return true;
}

namespace {

// Appends value as "%<width>.<precision>f".
void AppendFixed(std::string& out, double value, int width, int precision) {
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  const auto length = static_cast<int>(result.ptr - buffer);
  if (length < width) out.append(static_cast<std::size_t>(width - length), ' ');
  out.append(buffer, result.ptr);
}

// Appends the shortest text that reads back as the cell's float.
void AppendCellValue(std::string& out, float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// Decimals of the shortest plain text that reads back as value; a value that is no short
// decimal (1/30) gives 16 or more.
int PlainDecimals(double value) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return 0;
  const char* dot = std::find(buffer, result.ptr, '.');
  return dot == result.ptr ? 0 : static_cast<int>(result.ptr - dot - 1);
}

constexpr std::size_t kXyzFlushBytes = 1 << 20;

}  // namespace

int XyzCoordinateDecimals(const GrdHeader& header) {
  // A thousandth of the smaller cell side, never fewer than one decimal.
  const double cell = std::min(std::fabs(header.DE), std::fabs(header.DV));
  int decimals = 1;
  if (cell > 0 && std::isfinite(cell))
    decimals = std::clamp(static_cast<int>(std::ceil(std::log10(1000.0 / cell) - 1e-9)), 1, 17);
  // An origin or cell size of a few more decimals (1234.567 with 1 km cells) is written exactly;
  // one that is no short decimal (1/30 of a degree) gets three more than the cell needs.
  const int carried = std::max({PlainDecimals(header.X0), PlainDecimals(header.Y0), PlainDecimals(header.DE),
                                PlainDecimals(header.DV)});
  return std::max(decimals, std::min(carried, decimals + 3));
}

std::string GridDataDB::XyzPath(const std::string& requested) const {
  std::string path = requested.empty() ? fileName : requested;
  if (!EndsWithIgnoringCase(path, ".xyz")) path += ".xyz";
  return path;
}

bool GridDataDB::SaveXyz(const std::string& requested) {
  const std::string path = XyzPath(requested);
  if (!loaded) return false;
  if (path == fileName) {
    ShowMessage("Can't overwrite original grid file!");
    return false;
  }
  const int decimals = XyzCoordinateDecimals(header);
  AtomicFile out(path);
  std::string text = "East,North," + file.BaseName + "\r\n";
  bool written = out.Ok();
  for (std::int32_t row = 0; row < header.NV && written; ++row) {
    const double northing = RowToNorthing(row);
    for (std::int32_t column = 0; column < header.NE; ++column) {
      const float value = CellAt(column, row);
      if (!HoldsValue(value)) continue;
      AppendFixed(text, ColumnToEasting(column), 6, decimals);
      text += ',';
      AppendFixed(text, northing, 7, decimals);
      text += ',';
      AppendCellValue(text, value);
      text += "\r\n";
    }
    if (text.size() >= kXyzFlushBytes) {
      written = out.Write(text);
      text.clear();
    }
  }
  written = written && out.Write(text) && out.Commit();
  if (!written) ShowError(out.Error().empty() ? "Could not write " + path : out.Error(), "File Error");
  return written;
}

std::string GridHistogram::OwnHstPath(const std::string& gridPath) {
  const std::string lower = AsciiLowered(gridPath);
  auto position = lower.find(".grd");
  if (position == std::string::npos) position = lower.find(".ers");
  if (position == std::string::npos) return {};
  return gridPath.substr(0, position) + ".hst";
}

bool GridHistogram::LoadHst(const std::string& hstPath, const std::string& gridPath) {
  if (loaded) return true;
  std::string name = hstPath;
  if (FindExistingFile(name).empty() && !FindExistingFile(gridPath).empty()) {
    const std::string own = OwnHstPath(gridPath);
    if (!own.empty()) name = own;
  }
  const std::string existing = FindExistingFile(name);
  const auto file = existing.empty() ? nullptr : OpenRead(existing);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(kHstFileSize));
  // A short file would leave part of the table from whatever was there before.
  if (!file || !ReadAt(file.get(), 0, bytes.data(), bytes.size())) {
    loaded = false;
    return false;
  }
  fileName = existing;
  min = Field<float>(bytes.data(), 2);
  max = Field<float>(bytes.data(), 6);
  std::memcpy(table.data(), bytes.data() + 10, sizeof table);
  readFromFile = true;
  loaded = true;
  return true;
}

bool GridDataDB::LoadHistogramFile(const std::string& hstPath) {
  return histogram.LoadHst(hstPath, fileName);
}

}  // namespace tessaro
