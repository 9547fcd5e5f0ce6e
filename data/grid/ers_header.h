#pragma once
// The text header of an ER Mapper raster (.ers): nested "Name Begin" / "Name End" blocks of
// "Key = Value" lines. Only what a single-band read of band 1 needs is kept.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

enum class ErsCellType { Float32, Float64, Int8, UInt8, Int16, UInt16, Int32, UInt32 };

struct ErsHeader {
  std::int32_t cellsPerLine = 0;  // NrOfCellsPerLine
  std::int32_t lines = 0;         // NrOfLines, line 0 the northern line
  std::int32_t bands = 1;         // NrOfBands, stored band-interleaved by line
  double xDimension = 1;          // cell size east (1 when the header gives none)
  double yDimension = 1;          // cell size north
  // World position of the top-left corner of the registration cell.
  double registrationEast = 0;
  double registrationNorth = 0;
  double registrationCellX = 0;
  double registrationCellY = 0;
  std::optional<double> nullCellValue;
  bool msbFirst = true;  // ByteOrder; absent means MSBFirst
  ErsCellType cellType = ErsCellType::Float32;
  std::int64_t headerOffset = 0;  // bytes before the first cell of the data file
  // The coordinate space: longitude and latitude in degrees (Projection "GEODETIC", CoordinateType
  // "LL" or a registration by longitude and latitude), and ER Mapper's names as written: its Datum
  // ("WGS84", "EPSG:5070"), its Projection ("NUTM16", "EPSG:5070", "RAW") and its Units lower-cased
  // ("meters").
  bool geographic = false;
  std::string datum;
  std::string projection;
  std::string units;

  // Bytes of one cell of cellType.
  int CellBytes() const;
};

struct ErsParseResult {
  std::optional<ErsHeader> header;
  std::string error;  // why the header was refused, when header is empty
};

// Parses the header text (any line ends). Refuses texts without positive line and cell
// counts and unknown cell types.
ErsParseResult ParseErsHeader(std::string_view text);

}  // namespace tessaro
