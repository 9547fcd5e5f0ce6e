// Outputs of a grid that need no window: the histogram table as text, and the texts and files
// that register a picture of the grid on the map (world file, BIL header, MapInfo raster table).
//
// Every registration is worked out from the picture as it is: a width x height bitmap covering
// the image ranges (the cell edges). A small grid is painted with 2 or 4 pixels per cell, so its
// pixel is a half or a quarter of a cell; the grid file itself is registered at one pixel per
// cell.

#include <QImage>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "data/grid/bitmap_file.h"
#include "data/grid/grid_model.h"
#include "foundation/conversions.h"
#include "platform/atomic_file.h"
#include "platform/mitab.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

// Lines joined by CR LF with a final CR LF.
std::string CrLfLines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string Fixed6(double value) { return FloatText(value, 0, 6); }
// The shortest plain decimal that reads back as value: a pixel of 6.25 m stays 6.25, which a
// rounded size would carry 0.25 m a pixel further at each column.
std::string ExactText(double value) {
  std::array<char, 400> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  return result.ec == std::errc() ? std::string(buffer.data(), result.ptr) : FloatText(value, 0, 6);
}

// Six decimals ("%f") when they read back as value, else the shortest plain decimal that does: a
// pixel of 1/30 degree rounded to six decimals puts the far edge of a wide lon/lat picture a
// fraction of a pixel off.
std::string AtLeast6Decimals(double value) {
  std::string six = Fixed6(value);
  double back = 0;
  const auto read = std::from_chars(six.data(), six.data() + six.size(), back);
  if (read.ec == std::errc() && back == value) return six;
  return ExactText(value);
}

// A float as the shortest decimal that reads back as that float, then in the canonical number
// text (1e32f gives "1E32", not the 15 digits of its double).
std::string FloatValueText(float value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return CanonicalNumberText(std::strtod(std::string(buffer.data(), result.ptr).c_str(), nullptr));
}

// The pixel size and the map corners of a width x height picture of the image ranges.
struct PictureFrame {
  double west = 0, east = 0, south = 0, north = 0;
  double pixelWidth = 0, pixelHeight = 0;
};

PictureFrame FrameOf(const WorldRange& ranges, int width, int height) {
  PictureFrame frame;
  frame.west = ranges.minEast;
  frame.east = ranges.maxEast;
  frame.south = ranges.minNorth;
  frame.north = ranges.maxNorth;
  frame.pixelWidth = width > 0 ? (frame.east - frame.west) / width : 0.0;
  frame.pixelHeight = height > 0 ? (frame.north - frame.south) / height : 0.0;
  return frame;
}

// Writes bytes over path through a temporary file; the reason on failure.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error) {
  AtomicFile out(path);
  if (out.Write(bytes) && out.Commit()) return true;
  error = out.Error().empty() ? "Cannot write " + path : out.Error();
  return false;
}

// One metadata line: "key" = "value".
std::string MetadataLine(const std::string& key, const std::string& value) {
  return "\"" + key + "\" = \"" + value + "\"";
}

}  // namespace

bool GridDataDB::SaveHistogramText(const std::string& requested) {
  std::string path = requested.empty() ? fileName : requested;
  if (path.size() < 4 || path.compare(path.size() - 4, 4, ".txt") != 0) path += "_histogram..xyz";
  std::string text = "Index,Value,Count,Cumilative,Value\r\n";
  const double step = (static_cast<double>(calcMax) - calcMin) / GridHistogram::kBins;
  char line[160];
  for (int i = 0; i < GridHistogram::kBins; ++i) {
    const auto bin = static_cast<std::size_t>(i);
    const int length = std::snprintf(line, sizeof line, "%04i,%04i,%06i,%06i,", i, histogram.table[bin],
                                     histogram.counts[bin], histogram.cumulative[bin]);
    text.append(line, static_cast<std::size_t>(std::max(length, 0)));
    text += Fixed6(calcMin + i * step);
    text += "\r\n";
  }
  std::string error;
  if (ReplaceFile(path, text, error)) return true;
  ShowError(error, "File Error");
  return false;
}

int GridDataDB::PaintedWidth() const { return header.NE * std::max(1, pixelsPerCell); }
int GridDataDB::PaintedHeight() const { return header.NV * std::max(1, pixelsPerCell); }

std::string GridDataDB::WorldFileText(int width, int height) const {
  const PictureFrame f = FrameOf(imageRanges, width, height);
  return CrLfLines({" " + AtLeast6Decimals(f.pixelWidth), "0", "0", "-" + AtLeast6Decimals(std::abs(f.pixelHeight)),
                    " " + AtLeast6Decimals(f.west + f.pixelWidth / 2),
                    " " + AtLeast6Decimals(f.north - f.pixelHeight / 2)});
}

std::string GridDataDB::BilHeaderText(int width, int height) const {
  const PictureFrame f = FrameOf(imageRanges, width, height);
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  return CrLfLines({"DELTA_X_ORIGIN    0.0 M",
                    "DELTA_Y_ORIGIN    0.0 M",
                    "MAPUNITS          METERS",
                    "ULXMAP            " + ExactText(f.west + f.pixelWidth / 2) + " M",
                    "ULYMAP            " + ExactText(f.north - f.pixelHeight / 2) + " M",
                    "XDIM              " + ExactText(f.pixelWidth) + " M",
                    "YDIM              " + ExactText(f.pixelHeight) + " M",
                    "NCOLS             " + w,
                    "NROWS             " + h,
                    "NBANDS             3",
                    "!",
                    "NW_X_PIXEL        1",
                    "NW_Y_PIXEL        1",
                    "NE_X_PIXEL        " + w,
                    "NE_Y_PIXEL        1",
                    "SW_X_PIXEL        1",
                    "SW_Y_PIXEL        " + h,
                    "SE_X_PIXEL        " + w,
                    "SE_Y_PIXEL        " + h,
                    "!",
                    "NBITS             8",
                    "BYTEORDER         I",
                    "SKIPBYTES         0",
                    "RECORDSKIPBYTES   0",
                    "BANDROWBYTES      " + w,
                    "TOTALROWBYTES     " + std::to_string(3 * static_cast<std::int64_t>(width)),
                    "LAYOUT            BIL",
                    "!",
                    "BAND_RGB          1 2 3",
                    "!",
                    "PRE_PROCESSING_LEVEL \"2A\"",
                    "!"});
}

std::string GridDataDB::RasterTabText(const std::string& fileLine, bool metadata, int width, int height) const {
  const PictureFrame f = FrameOf(imageRanges, width, height);
  const auto point = [](double x, double y) { return "(" + AtLeast6Decimals(x) + "," + AtLeast6Decimals(y) + ")"; };
  std::string text = CrLfLines({
      "!table",
      "!version 300",
      "!charset WindowsLatin1",
      " ",
      "Definition Table",
      "  File \"" + fileLine + "\"",
      "  Type \"RASTER\"",
      "  " + point(f.west, f.north) + " (0,0) Label \"Pt 1\",",
      "  " + point(f.east, f.north) + " (" + std::to_string(width) + ",0) Label \"Pt 2\",",
      "  " + point(f.west, f.south) + " (0," + std::to_string(height) + ") Label \"Pt 3\"",
      coordSys,
      mitab_c_coordsys_is_geographic(coordSys) ? "  Units \"degree\"" : "  Units \"m\"",
  });
  if (!metadata) return text + CrLfLines({"  RasterStyle 4 1", "  RasterStyle 7 16777215"});

  const std::string display = "\\Encom\\Grid\\Display\\";
  std::vector<std::string> lines = {
      "  RasterStyle 6 1",
      "begin_metadata",
      MetadataLine("\\Encom", ""),
      MetadataLine("\\Encom\\Grid", ""),
      MetadataLine("\\Encom\\Grid\\Display", ""),
      MetadataLine(display + "SunShadowDepth", "35.0"),
      MetadataLine(display + "SunHighlightAzimuth", "315"),
      MetadataLine(display + "SunHighlightElevation", "60"),
      MetadataLine(display + "SunAzimuthDeg", "45"),
      MetadataLine(display + "SunColorSaturation", "0.0"),
      MetadataLine(display + "SunElevation", "60"),
      MetadataLine(display + "SunIntensitySaturation", "90.0"),
      MetadataLine(display + "SunShading", "1"),
      MetadataLine(display + "SunHighlightSaturation", "0.0"),
      MetadataLine(display + "Type", histogram.equalise ? "3" : "1"),
  };
  if (setLimits) {
    lines.push_back(MetadataLine(display + "MinCellValue", FloatValueText(calcMin)));
    lines.push_back(MetadataLine(display + "MaxCellValue", FloatValueText(calcMax)));
    lines.push_back(MetadataLine(display + "Min Cell Value to Colour", FloatValueText(displayMin)));
    lines.push_back(MetadataLine(display + "Max Cell Value to Colour", FloatValueText(displayMax)));
  }
  lines.push_back(MetadataLine(display + "SunHighlight", "1"));
  lines.push_back(MetadataLine(display + "SunHighlightIntensity", "35.0"));
  lines.push_back(MetadataLine("\\IsReadOnly", "FALSE"));
  lines.push_back(MetadataLine("MapInfo", ""));
  lines.push_back("end_metadata");
  lines.push_back("");
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

bool GridDataDB::SaveRasterTab(const std::string& path) {
  std::string error;
  if (ReplaceFile(path, RasterTabText(file.Name, true, header.NE, header.NV), error)) return true;
  ShowError(error, "File Error");
  return false;
}

bool GridDataDB::SaveGeoreferencedImage(const std::string& imagePath) {
  const QImage* image = display ? display->PaintImage() : nullptr;
  if (!image || image->isNull()) return false;
  std::string folder, name, baseName, ext;
  SplitPath(imagePath, folder, name, baseName, ext);
  const std::string stem = folder + (baseName.empty() ? name : baseName);
  const int width = image->width();
  const int height = image->height();

  // The picture and its registrations are replaced as one set: a new image never lies beside
  // an old registration.
  std::string error;
  std::string writing = imagePath;
  AtomicFileSet files;
  bool written = WriteBitmapFile(*image, files.Add(imagePath), imagePath, error);
  const std::pair<std::string, std::string> sidecars[] = {
      {stem + ".bmpw", WorldFileText(width, height)},
      {stem + ".hdr", BilHeaderText(width, height)},
      {stem + ".tab", RasterTabText(name, false, width, height)},
  };
  for (const auto& [path, text] : sidecars) {
    if (!written) break;
    writing = path;
    AtomicFile& out = files.Add(path);
    written = out.Write(text);
    if (!written) error = out.Error();
  }
  if (written) {
    written = files.Commit();
    if (!written) {
      error = files.Error();
      writing = imagePath;
    }
  }
  if (written) return true;
  Prompts().Question("Unable to save image!\r\n" + error, "File Error - Filename: " + writing,
                     PromptButtons::OkCancel, PromptIcon::Error);
  return false;
}

}  // namespace tessaro
