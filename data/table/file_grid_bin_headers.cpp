// IP receiver header files (.bi^): summary rows of a loaded header and the in-place rewrite of
// its stations. A section starts at a line that is its key as a whole; a simple key's value is
// the line after it.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/table/file_grid.h"
#include "data/table/text_file_writer.h"
#include "foundation/ascii_text.h"
#include "foundation/conversions.h"

namespace tessaro {

namespace {

constexpr const char* kSummaryHeader =
    "File,ULine,Line,ArrayType,TxRx,East,North,Length,#Elec,TXCurr,ScanDrift,Date,Time,"
    "dateTime,BinFile,BinFileSize,Application,DeviceName,FileType,TriggerMode,ScanRate,"
    "#scans,ScanChannels,ProjectName,RampWidth,Measurments,DeSpikeTh,RollUp,"
    "RemoveTellurics,NotchCentre,NotchWidth,#Repeats\n";

// The acquisition settings every summary row ends with, in column order.
constexpr const char* kSettingKeys[] = {
    "[APPLICATION]",      "[DEVICE NAME]",     "[FILE TYPE]",          "[TRIGGER MODE]",
    "[SCAN RATE (Hz)]",   "[NUMBER OF SCANS]", "[SCAN CHANNELS]",      "[Project Name]",
    "[Ramp Width]",       "[Measurements]",    "[De-Spike Threshold]", "[Roll-up]",
    "[Remove Tellurics]", "[Notch Centre]",    "[Notch Width]",        "[Number of Repeats]"};

// The receiver's electrode table starts after this column header line.
constexpr const char* kElectrodeColumns = "ID  Line      Station   Depth   Gain Channel";
// A damaged channel count must not ask for billions of rows.
constexpr int kMaxReceiverRows = 100000;
// Every row repeats the acquisition's settings, so a header with long setting lines and many
// electrode lines would make a summary of the file's size squared. A real summary is a few
// hundred bytes a row; it may take this many bytes for each byte of the header (and at least
// the minimum), and stops there with a row that says after how many rows.
constexpr std::size_t kSummaryBytesPerHeaderByte = 64;
constexpr std::size_t kMinSummaryLimit = std::size_t{1} << 20;
constexpr std::int32_t kNoStation = -99999;

std::string WithoutLastCharacter(std::string_view text) {
  return std::string(text.substr(0, text.empty() ? 0 : text.size() - 1));
}

std::string Replaced(std::string text, char from, char to) {
  for (char& c : text)
    if (c == from) c = to;
  return text;
}

bool IsBinHeader(const AFile& file) { return file.HasExt(".bi^"); }

}  // namespace

std::string FileGrid::DecodeBinHeaders(bool headerLineOnly) const {
  if (headerLineOnly) return kSummaryHeader;
  if (!IsBinHeader(file)) return "";

  int index = -1;
  auto value = [&](std::string_view key, std::string& text) {
    return FindLineText(key, index, text, 1, true, false);
  };
  auto trimmedValue = [&](std::string_view key) {
    std::string text;
    value(key, text);
    return std::string(TrimControls(text));
  };
  const std::string quotedPath = "\"" + path + "\"";
  auto marker = [&](const char* text) { return quotedPath + "," + text + "\n"; };

  std::string binPart = ",_ERROR_NO_MATCHING_BIN_FILE_________,N/A";
  const AFile bin = SiblingFile(file, ".bin");
  if (bin.Exists()) {
    const std::string& real = bin.ResolvedPath.empty() ? bin.Path : bin.ResolvedPath;
    binPart = "," + real.substr(real.find_last_of('/') + 1) + "," + std::to_string(bin.Size());
  }

  std::string startTime;
  std::string dateParts = ",", dateTime = ",";
  if (value("[START TIME]", startTime)) {
    dateParts = "," + Replaced(startTime, ' ', ',');
    dateTime = "," + Replaced(startTime, ' ', '_');
  }

  std::string channels;
  if (!value("[SCAN CHANNELS]", channels)) return marker("NO_SCAN_CHANNELS_FOUND");
  const std::string electrodeCount(TrimControls(channels));
  const int receivers = std::min(ToInteger(electrodeCount, 0), kMaxReceiverRows);

  std::string settings;
  for (const char* key : kSettingKeys) settings += ", \"" + trimmedValue(key) + "\"";
  const std::string common = "," + electrodeCount + "," + trimmedValue("[Tx Current (mAmp)]") + "," +
                             trimmedValue("[SCAN DRIFT]") + dateParts + dateTime + binPart + settings;
  const std::string receiverTail = "," + trimmedValue("[Dipole Length]") + common;

  std::string arrayType, line;
  if (!value("[Array Type]", arrayType)) return marker("NO_ARRAY_TYPE_FOUND");
  if (!value("[Line Number]", line)) return marker("NO_LINE_NUMER_FOUND");
  if (!FindLine("[Tx Dipole]", index, true, false)) return marker("NO_TX_DIPOLE_FOUND");

  std::size_t headerBytes = 0;
  for (int i = 0; i < rawLines.Size(); ++i) headerBytes += rawLines.Line(i).size() + 1;
  const std::size_t limit = std::max(kMinSummaryLimit, headerBytes * kSummaryBytesPerHeaderByte);
  std::string result;
  int rows = 0;
  bool cut = false;
  auto addRow = [&](std::string_view uline, const char* kind, std::string_view east, std::string_view north,
                    const std::string& tail) {
    if (cut) return;
    if (result.size() + quotedPath.size() + uline.size() + line.size() + arrayType.size() + east.size() +
            north.size() + tail.size() >
        limit) {
      cut = true;
      return;
    }
    ++rows;
    if (!result.empty()) result.push_back('\n');
    result.append(quotedPath).append(",").append(uline).append(kind).append(",").append(line);
    result.append(",").append(arrayType).append(",").append(kind).append(",").append(east);
    result.append(",").append(north).append(tail);
  };

  const std::string first(TrimControls(CellView(0, index + 1)));
  const std::string second(TrimControls(CellView(1, index + 1)));
  const std::int64_t length =
      std::llabs(std::int64_t{ToInteger(first, 0)} - std::int64_t{ToInteger(second, 0)});
  const std::string transmitterTail = std::string(",").append(std::to_string(length)).append(common);
  const std::string east = WithoutLastCharacter(line);
  addRow(line, "Tx", east, first, transmitterTail);
  if (first != second) addRow(line, "Tx", east, second, transmitterTail);

  // Rows past the file's last line would show nothing of their own: the summary stops there.
  if (FindLine("[Rx Electrodes]", index, true, false)) {
    for (int i = 0; i < std::min(receivers, rowCount - (index + 3)) && !cut; ++i) {
      const int row = index + 3 + i;
      const std::string_view electrodeLine = CellView(1, row);
      addRow(electrodeLine, "RxE", WithoutLastCharacter(electrodeLine), CellView(2, row), receiverTail);
    }
  } else if (FindLine("[Rx Dipoles]", index, true, false)) {
    for (int i = 0; i < std::min(receivers, rowCount - (index + 2)) && !cut; ++i) {
      const int row = index + 2 + i;
      const std::string_view dipoleLine = CellView(7, row);
      const std::string dipoleEast = WithoutLastCharacter(dipoleLine);
      if (i == 0) addRow(dipoleLine, "Rx", dipoleEast, CellView(1, row), receiverTail);
      addRow(dipoleLine, "Rx", dipoleEast, CellView(2, row), receiverTail);
    }
  }
  result.push_back('\n');
  if (cut) result += marker(("SUMMARY_CUT_AFTER_" + std::to_string(rows) + "_ROWS").c_str());
  return result;
}

namespace {

// Copies the file's bytes to the first free name of folder + base + "_backup_bin_hat.bak",
// "_backup_bin_hat_2.bak", ... (an existing backup is never replaced). The copy is written
// beside its name and moved into place. Returns the name, or "" with error set.
std::string BackUp(const std::string& source, const std::string& stem, std::string& error) {
  std::ifstream in(source, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    error = "Unable to read " + source;
    return "";
  }
  std::string target = stem + ".bak";
  std::error_code ignored;
  for (int n = 2; std::filesystem::is_regular_file(target, ignored); ++n)
    target = stem + "_" + std::to_string(n) + ".bak";
  AtomicFile out(target);
  if (!out.Write(bytes) || !out.Commit()) {
    error = "Unable to write the backup " + target + "\n" + out.Error();
    return "";
  }
  return target;
}

}  // namespace

BinHeaderFix FileGrid::FixBinHeader(int stationOffset, const std::string& easting, int dipoleLength) {
  BinHeaderFix fix;
  std::error_code ignored;
  if (!IsBinHeader(file) || !std::filesystem::is_regular_file(path, ignored)) {
    fix.message = "Load an IP receiver header (.bi^) file first.";
    return fix;
  }
  if (headerOnly) {
    fix.message = "The header file was loaded in part (header only).\nLoad it whole to rewrite it.";
    return fix;
  }
  std::string error;
  fix.backupPath = BackUp(path, folder + baseName + "_backup_bin_hat", error);
  if (fix.backupPath.empty()) {
    fix.message = error + "\nThe header was not changed.";
    return fix;
  }

  const int count = rawLines.Size();
  std::vector<std::string> lines(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) lines[static_cast<std::size_t>(i)] = RawLine(i);
  auto setLine = [&](int i, std::string text) {
    if (i >= 0 && i < count) lines[static_cast<std::size_t>(i)] = std::move(text);
  };
  const std::int64_t offset = stationOffset;
  int index = -1;
  if (FindLine("[Array Type]", index, true, false)) setLine(index + 1, "Dipole-Pole");
  if (FindLine("[Tx Dipole]", index, true, false)) {
    const std::int64_t station = CellInt(0, index + 1, kNoStation);
    setLine(index + 1, std::to_string(station + offset) + "  " +
                           std::to_string(station + offset + dipoleLength) + " " + easting + " " +
                           "   0             0");
  }
  // Without the count line no electrode line is rewritten: the file does not say how many.
  int electrodes = 0;
  if (FindLine("[Rx Electrodes]", index, true, true)) electrodes = ToInteger(RawLine(index + 1), 32);
  int missing = 0;
  if (electrodes > 0 && FindLine(kElectrodeColumns, index, true, true)) {
    const int present = std::min(electrodes, count - 1 - index);
    missing = electrodes - present;
    for (int i = 1; i <= present; ++i) {
      const int row = index + i;
      setLine(row, std::to_string(i) + "  " + Cell(1, row) + "  " +
                       std::to_string(CellInt(2, row, kNoStation) + offset) + "  " + Cell(3, row) + "  " +
                       Cell(4, row) + " " + Cell(5, row));
    }
  }

  TextFileWriter out(path);
  for (const std::string& text : lines) out.WriteLine(text);
  if (!out.Commit()) {
    fix.message = "Unable to write the header file " + path + "\n" + out.Error() +
                  "\nIt is unchanged; the backup is " + fix.backupPath;
    return fix;
  }
  for (int i = 0; i < count; ++i)
    if (rawLines.Line(i) != lines[static_cast<std::size_t>(i)])
      rawLines.Set(i, lines[static_cast<std::size_t>(i)]);
  fix.saved = true;
  fix.message = "Header rewritten: " + path + "\nBackup: " + fix.backupPath;
  if (missing > 0)
    fix.message += std::string("\n").append(std::to_string(missing)) + " of " + std::to_string(electrodes) +
                   " electrode lines are missing; the lines present were rewritten.";
  return fix;
}

}  // namespace tessaro
