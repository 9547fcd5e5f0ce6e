// The readers that complete TabGrid::Load: raster registrations (with the repair of a missing
// image reference), binary .con polyline files and text .ipd line files.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>

#include "data/mapinfo/tab_grid.h"
#include "foundation/ascii_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

constexpr char kConfirmTitle[] = "Confirm Update TAB file";

// A reference is absolute with a drive ("C:..."), as a UNC name ("\\server\...") or from the
// root ("/..."); any other reference is relative to the registration's folder.
bool IsAbsoluteReference(std::string_view reference) {
  if (reference.size() >= 2 && reference[1] == ':') return true;
  return !reference.empty() && (reference[0] == '/' || reference[0] == '\\');
}

bool HasImageExtension(const AFile& image) {
  for (const char* ext : ImageExtensions)
    if (image.HasExt(ext)) return true;
  return false;
}

}  // namespace

std::string RasterImagePath(const std::string& tabFolder, const std::string& reference) {
  if (reference.size() < 2 || IsAbsoluteReference(reference)) return ToForwardSlashes(reference);
  return tabFolder + ToForwardSlashes(reference);
}

void TabGrid::LoadRaster(const std::string& tabPath) {
  FileGrid::Load(tabPath);
  miXColumn = miYColumn = -1;
  std::string reference;
  int column = -1;
  int row = -1;
  if (!FindValue("File", reference, column, row, true, 0, -1, 1)) reference.clear();

  const AFile tab(tabPath, "");
  imageFile.SetPath(RasterImagePath(tab.Folder, reference), "");
  if (imageFile.Exists()) {
    if (imageFile.HasExt(".grd")) {
      rasterIsGrid = true;
    } else if (!HasImageExtension(imageFile)) {
      loaded = false;
    }
    return;
  }
  // A repair reloads the registration; that reload must not start another repair. Without a
  // reference there is nothing a repair could replace, so nothing is offered.
  if (repairingReference || reference.empty()) {
    loaded = false;
    return;
  }
  for (const char* ext : ImageExtensions) {
    const AFile candidate = SiblingFile(tab, ext);
    if (!candidate.Exists()) continue;
    const std::string newReference = tab.BaseName + ext;
    if (!autoFixImage) {
      const std::string question = "Image reference in .TAB file is: " + reference + "\n DOES NOT EXIST!" +
                                   "\n and may differ to the .TAB name: " + tab.Name +
                                   "\n\n Do you want to update the tab file to use: " + newReference + "?";
      if (Prompts().Question(question, kConfirmTitle, PromptButtons::OkCancel, PromptIcon::Question) !=
          PromptAnswer::Ok)
        continue;
    }
    // Once the registration is rewritten the reload has decided loaded.
    if (RepairReference(tab, reference, newReference)) return;
  }
  loaded = false;
}

bool TabGrid::RepairReference(const AFile& tab, const std::string& oldReference,
                              const std::string& newReference) {
  // Only the reference of the "File" line changes: the same text elsewhere (a short name such
  // as "a" is in every line) stays as it is.
  int fileLine = -1;
  std::size_t at = std::string_view::npos;
  for (int i = 0; i < rawLines.Size() && fileLine < 0; ++i) {
    const std::string_view line = TrimControls(rawLines.Line(i));
    if (line.size() < 4 || !EqualIgnoringCase(line.substr(0, 4), "File")) continue;
    const std::string_view whole = rawLines.Line(i);
    const std::size_t after = whole.find_first_of("Ff") + 4;
    at = whole.find(oldReference, after);
    if (at != std::string_view::npos) fileLine = i;
  }
  if (fileLine < 0) return false;
  // No repair without its backup; a repair that cannot be saved is no repair.
  const std::string target = tab.ResolvedPath.empty() ? tab.Path : tab.ResolvedPath;
  std::string error;
  bool saved = SaveLines(SiblingPath(tab, ".tab_bak"), error);
  if (saved) {
    const std::string original(rawLines.Line(fileLine));
    std::string repaired = original;
    repaired.replace(at, oldReference.size(), newReference);
    rawLines.Set(fileLine, repaired);
    saved = SaveLines(target, error);
    if (!saved) rawLines.Set(fileLine, original);
  }
  if (!saved) {
    ShowError("The image reference of " + target + " was not repaired.\n" + error, kConfirmTitle);
    loaded = false;
    return true;
  }
  repairingReference = true;
  Load(target, false);
  repairingReference = false;
  return true;
}

namespace {

// The .con layout: little-endian 32-bit values.
constexpr std::int32_t kConIdentification[4] = {22, 0, 0, 0};
constexpr std::int64_t kConExtentsOffset = 34;  // x min, x max, y min, y max as floats
constexpr std::int64_t kConFirstRecord = 62;
constexpr std::int64_t kConRecordSkip = 22;     // bytes after a record's vertex count
constexpr std::int64_t kConVertexSize = 12;     // float x, y, z
constexpr std::int64_t kConRecordTrailer = 12;  // bytes after a record's vertices

std::int32_t ReadInt32(const char* bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes);
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
      (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
}

float ReadFloat32(const char* bytes) {
  const std::uint32_t bits = static_cast<std::uint32_t>(ReadInt32(bytes));
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& filePath) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

}  // namespace

bool TabGrid::LoadCon(const std::string& conPath) {
  const std::string existing = FindExistingFile(conPath);
  if (existing.empty() || !AFile(conPath, "").HasExt(".con")) return false;
  const std::optional<std::string> content = ReadWholeFile(existing);
  if (!content || static_cast<std::int64_t>(content->size()) < kConFirstRecord) return false;
  const std::string& bytes = *content;
  for (int i = 0; i < 4; ++i)
    if (ReadInt32(bytes.data() + 4 * i) != kConIdentification[i]) return false;

  // Every count is checked against the bytes left before anything is kept, so a truncated or
  // hostile file is refused whole rather than half read.
  POLYGONS read;
  const auto size = static_cast<std::int64_t>(bytes.size());
  std::int64_t offset = kConFirstRecord;
  while (offset + 4 <= size) {
    const std::int32_t count = ReadInt32(bytes.data() + offset);
    if (count == 0 || count == 1) break;
    if (count < 0 || (size - offset - 4 - kConRecordSkip) / kConVertexSize < count) return false;
    auto polygon = std::make_unique<POLYGON>();
    polygon->attributes.push_back(std::to_string(read.size() + 1));
    polygon->points.reserve(static_cast<std::size_t>(count));
    const char* vertex = bytes.data() + offset + 4 + kConRecordSkip;
    for (std::int32_t i = 0; i < count; ++i, vertex += kConVertexSize)
      polygon->AddPoint(ReadFloat32(vertex), ReadFloat32(vertex + 4));
    read.push_back(std::move(polygon));
    offset += 4 + kConRecordSkip + count * kConVertexSize + kConRecordTrailer;
  }

  loaded = vector = storedFeatures = true;
  // The layer is its features; nothing of a file loaded before may pass for this one's.
  ForgetTable();
  const char* extents = bytes.data() + kConExtentsOffset;
  dataExtents[0].Reset();
  dataExtents[1].Reset();
  dataExtents[0].Add(ReadFloat32(extents));
  dataExtents[0].Add(ReadFloat32(extents + 4));
  dataExtents[1].Add(ReadFloat32(extents + 8));
  dataExtents[1].Add(ReadFloat32(extents + 12));
  features = std::move(read);
  return true;
}

bool TabGrid::LoadIpd(const std::string& ipdPath) {
  loaded = vector = storedFeatures = true;
  features.clear();
  dataExtents[0].Reset();
  dataExtents[1].Reset();
  FileGrid::Load(ipdPath);
  miXColumn = miYColumn = -1;
  // The points are read by the default rule over the whole file, which this table's own
  // options may not give; only then is a second table read.
  const bool sameRows = !headerOnly && SelectedRule().separator == ',' && !SelectedRule().strict;
  FileGrid other;
  if (!sameRows) other.Load(ipdPath);
  const FileGrid& points = sameRows ? static_cast<const FileGrid&>(*this) : other;
  constexpr int kFirstPointRow = 4;
  for (int row = kFirstPointRow; row < points.rowCount; ++row) {
    const double x = points.CellDouble(0, row);
    const double y = points.CellDouble(1, row);
    // A heading or note between the points is not a vertex.
    if (IsNullValue(x) || IsNullValue(y)) continue;
    auto polygon = std::make_unique<POLYGON>();
    polygon->AddPoint(x, y);
    dataExtents[0].Add(x);
    dataExtents[1].Add(y);
    features.push_back(std::move(polygon));
  }
  return true;
}

}  // namespace tessaro
