// Where a MapInfo table being written is built and how it gets into place. The driver builds the
// table in a hidden folder beside its path, through our write-back cache (mitab_write_back.cpp);
// closing gives the .tab its text, checks that every write succeeded and that the table reads
// back whole, and only then moves it over the old table. The driver itself reports no error
// when a write fails, which is why the built table is checked.

#include <cpl_string.h>
#include <cpl_vsi.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/atomic_file.h"
#include "platform/mitab_internal.h"

namespace tessaro::mitab_detail {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTableExtensions[] = {"tab", "dat", "map", "id", "ind"};
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The names in a folder of GDAL's file systems, without "." and "..".
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  char** list = VSIReadDir(folder.c_str());
  for (char** name = list; name && *name; ++name)
    if (std::strcmp(*name, ".") != 0 && std::strcmp(*name, "..") != 0) names.emplace_back(*name);
  CSLDestroy(list);
  return names;
}

bool Fail(const std::string& message) {
  SetLastError(message);
  return false;
}

// Writes bytes as the whole content of the file at path, creating or emptying it first, with
// every write and the closing checked; false with the reason as the last error.
bool WriteWholeFile(const std::string& path, const char* data, std::size_t size) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_TRUNC, 0666);
  if (file < 0) return Fail("Cannot create " + path + ": " + std::strerror(errno));
  int failure = WriteAll(file, std::string_view(data, size));
  if (::close(file) != 0 && failure == 0) failure = errno;
  if (failure != 0) return Fail("Cannot write " + path + ": " + std::strerror(failure));
  return true;
}

// The driver names its .tab in lower case whatever the case of the name it was given; the built
// table takes the name asked for. False when the folder holds no .tab.
bool GiveTabItsName(const std::string& folder, const std::string& name) {
  for (const std::string& built : FolderNames(folder)) {
    if (built == name) return true;
    if (!EqualsNoCase(built, name)) continue;
    std::error_code error;
    fs::rename(fs::path(folder) / built, fs::path(folder) / name, error);
    return !error;
  }
  return false;
}

// True when the table at path opens and holds exactly features features, the last of them with
// its geometry when it was written with one: a table cut short anywhere in its files fails one
// of these.
bool ReadsBackWhole(const std::string& tabPath, long long features, bool lastHasObject) {
  static const char* const drivers[] = {"MapInfo File", nullptr};
  DatasetPtr table(GDALOpenEx(tabPath.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
  OGRLayerH layer =
      table && GDALDatasetGetLayerCount(table.get()) > 0 ? GDALDatasetGetLayer(table.get(), 0) : nullptr;
  // The table's own count, read from its files; counting by reading every feature only where the
  // driver has no such count.
  long long count = layer ? static_cast<long long>(OGR_L_GetFeatureCount(layer, FALSE)) : -1;
  if (layer && count < 0) count = static_cast<long long>(OGR_L_GetFeatureCount(layer, TRUE));
  bool whole = count == features;
  if (whole && features > 0) {
    // Features are numbered from 1.
    FeaturePtr last(OGR_L_GetFeature(layer, static_cast<GIntBig>(features)));
    whole = last && (OGR_F_GetGeometryRef(last.get()) != nullptr) == lastHasObject;
  }
  if (!whole)
    SetLastError("The written table does not read back whole (" + std::to_string(std::max(count, 0LL)) +
                 " of " + std::to_string(features) + " features)");
  return whole;
}

// Replaces the old table of the target's name by the built files as one set: each built file
// takes the place of the file of its name (the file a link of that name leads to), and the old
// table's other files (an index the new table has none of, names in the other letter case) go.
// When any step fails the old table stays whole.
bool MoveIntoPlace(const MitabDataset& dataset) {
  const fs::path target(dataset.targetPath);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string stem = target.stem().string();
  std::vector<std::string> built;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(dataset.buildFolder->path(), error))
    built.push_back(entry.path().filename().string());
  if (error) return Fail("Cannot read the table built in " + dataset.buildFolder->path());
  std::vector<StagedFile> staged;
  std::string reason;
  for (const std::string& name : built) {
    StagedFile file;
    if (!StageBeside(dataset.buildFolder->path() + "/" + name, (folder / name).string(), file, reason)) {
      for (const StagedFile& done : staged) ::unlink(done.temporary.c_str());
      return Fail(reason);
    }
    staged.push_back(std::move(file));
  }
  std::vector<std::string> dropped;
  for (const char* extension : kTableExtensions) {
    for (const std::string& name : {stem + "." + extension, stem + "." + Upper(extension)}) {
      if (std::find(built.begin(), built.end(), name) == built.end()) dropped.push_back((folder / name).string());
    }
  }
  return ReplaceFileSet(staged, dropped, reason) || Fail(reason);
}

}  // namespace

BuildFolder::BuildFolder(const std::string& folder) {
  std::error_code error;
  const fs::path absolute = fs::absolute(folder, error).lexically_normal();
  if (error) return;
  std::random_device random;
  for (int attempt = 0; attempt < 20 && path_.empty(); ++attempt) {
    const fs::path candidate = absolute / (".mitab-" + std::to_string(random()));
    if (fs::create_directory(candidate, error)) path_ = candidate.string();
  }
}

BuildFolder::~BuildFolder() {
  if (path_.empty()) return;
  TakeWriteBackFailure(path_);  // a table given up on leaves no failure behind
  std::error_code error;
  fs::remove_all(path_, error);
}

bool CompleteTable(MitabDataset& table) {
  const std::string& folder = table.buildFolder->path();
  if (std::string failure = TakeWriteBackFailure(folder); !failure.empty()) return Fail(failure);
  if (!mitab_c_get_last_error().empty()) return false;
  const std::string name = fs::path(table.targetPath).filename().string();
  if (!GiveTabItsName(folder, name)) return Fail("The driver wrote no .tab file");
  const std::string tabPath = folder + "/" + name;
  if (!NarrowFields(tabPath, table.info->fields)) return false;
  if (!table.tabText.empty() && !WriteWholeFile(tabPath, table.tabText.data(), table.tabText.size()))
    return false;
  return ReadsBackWhole(tabPath, table.featuresWritten, table.lastHasObject) && MoveIntoPlace(table);
}

}  // namespace tessaro::mitab_detail
