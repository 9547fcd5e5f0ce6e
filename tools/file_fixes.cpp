#include "tools/file_fixes.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <unordered_map>

#include "data/table/file_grid.h"
#include "data/table/text_file_writer.h"
#include "foundation/ascii_text.h"
#include "foundation/comma_text.h"
#include "foundation/conversions.h"
#include "foundation/field_type.h"
#include "foundation/file_paths.h"
#include "foundation/my_file.h"
#include "tools/dms_text.h"

namespace tessaro {

namespace {

// The last-cell search runs over these columns, from the last to the first.
constexpr int kLastCellFrom = 15;
constexpr int kLastCellTo = 6;

// A run of the split keeps at most this many lines with the records option.
constexpr long long kMaxRecordsPerLine = 100;

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The fields but field k, joined by commas; fields that need it are quoted again, so a quoted
// "a,b" stays one field.
std::string JoinWithoutField(const FieldList& fields, int k) {
  std::string out;
  bool first = true;
  for (int i = 0; i < fields.Size(); ++i) {
    if (i == k) continue;
    if (!first) out.push_back(',');
    AppendQuotedField(out, fields[i]);
    first = false;
  }
  return out;
}

// The file of the current run of the split and what became of the files before it.
class SplitOutputs {
 public:
  SplitOutputs(const SplitByLineRequest& request, std::vector<std::string> header)
      : request_(request), header_(std::move(header)) {
    std::string name, base, ext;
    SplitPath(request.path, folder_, name, base, ext);
    fileName_ = name;
  }

  void StartRun(std::string_view value) {
    FinishRun();
    // The value comes from the data: as a name part it must not name a folder or a device.
    const std::string part = SanitiseName(value);
    std::string target = folder_ + part + "_" + fileName_;
    bool writeHeader = true;
    if (request_.appendFiles) {
      writeHeader = !IsRegularFile(target);
      // A run is appended whole or not at all: a failed one is cut off again from this size,
      // and a file this run created is removed.
      std::error_code error;
      const auto status = std::filesystem::symlink_status(target, error);
      createdByRun_ = status.type() == std::filesystem::file_type::not_found;
      const auto size = std::filesystem::file_size(target, error);
      sizeBefore_ = error ? 0 : size;
    } else {
      // A counted name may be taken too (a split run before this one wrote it): every file
      // already there is kept, so the counter moves on to a free name.
      while (IsRegularFile(target)) target = folder_ + part + "_" + std::to_string(++counter_) + "_" + fileName_;
    }
    file_ = std::make_unique<MyFile>(target);
    runLines_ = 0;
    open_ = file_->OpenWrite(request_.appendFiles);
    if (open_ && writeHeader)
      for (const std::string& line : header_) file_->WriteLine(line);
  }

  // False when the run has its records already.
  bool Wants() const { return !request_.max100Records || runLines_ < kMaxRecordsPerLine; }

  void Write(std::string_view line) {
    ++runLines_;
    if (open_) file_->WriteLine(line);
  }

  void FinishRun() {
    if (!file_) return;
    const bool ok = open_ && file_->Close();
    const std::string name = file_->Name();
    file_.reset();
    const auto [it, added] = index_.try_emplace(name, result.files.size());
    if (added) result.files.push_back({name, 0, 0});
    SplitFileLines& lines = result.files[it->second];
    if (ok) {
      lines.written += runLines_;
      if (writtenNames_.insert(name).second) result.written.push_back(name);
      return;
    }
    lines.notWritten += runLines_;
    if (request_.appendFiles && open_) UndoAppend(name);
    const auto [failed, first] = failedIndex_.try_emplace(name, result.failed.size());
    if (first) result.failed.emplace_back(name, 0);
    result.failed[failed->second].second += runLines_;
  }

  SplitByLineResult result;

 private:
  // Takes the file back to what it held before the run, so no cut-off record stays behind.
  void UndoAppend(const std::string& name) const {
    std::error_code error;
    if (createdByRun_)
      std::filesystem::remove(name, error);
    else
      std::filesystem::resize_file(name, sizeBefore_, error);
  }

  const SplitByLineRequest& request_;
  std::vector<std::string> header_;
  std::string folder_;
  std::string fileName_;
  std::unique_ptr<MyFile> file_;
  bool open_ = false;
  bool createdByRun_ = false;
  std::uintmax_t sizeBefore_ = 0;
  long long runLines_ = 0;
  int counter_ = 0;
  std::set<std::string> writtenNames_;
  std::unordered_map<std::string, std::size_t> failedIndex_;
  std::unordered_map<std::string, std::size_t> index_;
};

std::string SplitClosingText(const SplitByLineResult& result) {
  if (result.failed.empty()) return "Split of file is complete";
  std::string text = "Split of file is not complete!\r\nThese files could not be written:";
  for (const SplitFileLines& file : result.files) {
    if (file.notWritten == 0) continue;
    text += "\r\n" + file.name + " (" + std::to_string(file.notWritten) + " lines not written";
    if (file.written > 0) text += ", " + std::to_string(file.written) + " lines written";
    text += ")";
  }
  return text;
}

// Characters 1-3, ":", characters 5-6, ":", and the characters from the 8th on; a short text
// gives short pieces.
std::string ColonDms(const std::string& cell) {
  auto piece = [&](std::size_t from, std::size_t count) {
    return from < cell.size() ? cell.substr(from, count) : std::string();
  };
  return piece(0, 3) + ":" + piece(4, 2) + ":" + piece(7, std::string::npos);
}

}  // namespace

FileFixResult LastNonEmptyCell(const FileGrid& table) {
  FileFixResult result;
  if (table.path.empty()) {
    result.error = "The table has no file to save beside.";
    return result;
  }
  const std::string target = table.path + "fixed.txt";
  TextFileWriter out(target);
  std::string line;
  for (int r = 0; r < table.rowCount && out.Ok(); ++r) {
    line = table.RawLine(r);
    for (int c = kLastCellFrom; c >= kLastCellTo; --c) {
      const std::string_view cell = table.CellView(c, r);
      if (cell.empty()) continue;
      line.append(",\"").append(cell).push_back('"');
      break;
    }
    out.WriteLine(line);
  }
  if (!out.Commit()) {
    result.error = "Error Saving File: " + target + "\n" + out.Error();
    return result;
  }
  result.written.push_back(target);
  result.message = "Completed Fix, Save To File: " + target;
  return result;
}

SplitByLineResult SplitFileByLineField(const SplitByLineRequest& request) {
  SplitByLineResult failure;
  if (request.lineColumn < 0 || request.lineColumn >= request.columnCount) {
    failure.error = "Choose a correct line field!";
    return failure;
  }
  MyFile input(request.path);
  if (!input.OpenRead()) {
    failure.error = "Unable to read input file!";
    return failure;
  }
  const int column = request.lineColumn;
  auto lineToWrite = [&]() -> std::string {
    return request.dropLineField ? JoinWithoutField(input.Fields(), column) : input.GetLine();
  };

  std::vector<std::string> header;
  for (int i = 0; i < request.firstDataRow - 1 && input.ReadLine(true); ++i) {
    std::string line = lineToWrite();
    if (!line.empty()) header.push_back(std::move(line));
  }

  SplitOutputs outputs(request, std::move(header));
  std::string previous;
  bool started = false;
  while (input.ReadLine(true)) {
    const std::string_view value = input.Fields().Field(column);
    if (!started || !EqualIgnoringCase(value, previous)) {
      outputs.StartRun(value);
      previous.assign(value);
      started = true;
    }
    if (!outputs.Wants()) continue;
    if (request.dropLineField) {
      outputs.Write(JoinWithoutField(input.Fields(), column));
    } else {
      outputs.Write(input.LineView());
    }
  }
  outputs.FinishRun();
  input.Close();
  SplitByLineResult result = std::move(outputs.result);
  result.message = SplitClosingText(result);
  return result;
}

const char* const kGravityHeader =
    "Pt,Line,Stn,Date,Day,Time,Lat,Long,WGS84_Ht,East,North,AHD_Ht,Meter_Ser_No,Meter_Rdg,"
    "Meter_Error,ETC,  Drift,Corr_Meter,dg,Obs_g,Anom,Freeair,Bouguer_dens,Bouguer_Anom,DecLat,"
    "DecLong,StrLatDMS,StrLongDMS";

namespace {

// The gravity file's columns before the fix: the 28 names less the four it adds.
constexpr int kGravityColumns = 24;

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Degrees, minutes and seconds as the fix cuts them: degrees in the first 3 characters (a sign
// or blanks allowed), two digits of minutes at characters 5-6, seconds from the 8th on, each part
// set off by one character that is no digit ("-33 05 07.1234", "151:12:30.5").
bool LooksLikeGravityDms(std::string_view text) {
  if (text.size() < 8) return false;
  const std::string_view degrees = text.substr(0, 3);
  if (degrees.find_first_of("0123456789") == std::string_view::npos) return false;
  if (degrees.find_first_not_of("0123456789 -") != std::string_view::npos) return false;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (digit(text[3]) || digit(text[6]) || !AllDigits(text.substr(4, 2))) return false;
  const std::string_view seconds = text.substr(7);
  const std::size_t dot = seconds.find('.');
  return AllDigits(seconds.substr(0, dot)) && (dot == std::string_view::npos || seconds.size() == dot + 1 ||
                                               AllDigits(seconds.substr(dot + 1)));
}

// Why the table is not the gravity file the fix expects; "" when it is.
std::string GravityLayoutProblem(const FileGrid& table) {
  constexpr int kLat = 6, kLong = 7;
  int records = 0;
  for (int r = 0; r < table.rowCount; ++r) {
    if (table.RawLine(r).find_first_not_of(" \t\r") == std::string_view::npos) continue;
    ++records;
    const std::string row = "Row " + std::to_string(r + 1) + " ";
    const int cells = table.RowStrings(r).Size();
    if (cells != kGravityColumns)
      return row + "has " + std::to_string(cells) + " columns, not " + std::to_string(kGravityColumns) + ".";
    for (const int c : {kLat, kLong}) {
      if (!LooksLikeGravityDms(table.CellView(c, r)))
        return row + "holds \"" + table.Cell(c, r) + "\" in column " + std::to_string(c + 1) +
               ", not degrees, minutes and seconds.";
    }
  }
  return records == 0 ? "The file holds no records." : std::string();
}

}  // namespace

FileFixResult FixGravityFile(const std::string& path) {
  // Lat and Long, and the four columns the fix adds.
  constexpr int kLat = 6, kLong = 7, kDecLat = 24, kDecLong = 25, kLatDms = 26, kLongDms = 27;
  constexpr int kDmsDecimals = 5;
  FileFixResult result;
  if (!IsRegularFile(path)) {
    result.error = "The gravity file is not on disk: " + path + "\r\nOpen the file itself to fix it.";
    return result;
  }
  FileGrid table(path);
  // Any other table would get the gravity names over its own columns and nonsense in them.
  if (const std::string problem = GravityLayoutProblem(table); !problem.empty()) {
    result.error = "This is not a gravity file that this fix knows: " + path + "\r\n" + problem +
                   "\r\nExpected: " + std::to_string(kGravityColumns) +
                   " comma-separated columns and no header row, with Lat and Long (columns 7 and 8) in "
                   "degrees, minutes and seconds such as \"-33 05 07.1234\". Nothing was written.";
    return result;
  }
  // Split as comma text, the header's "  Drift" keeps its blanks only when quoted.
  table.rawLines.Insert(0, CommaText(SplitToList(kGravityHeader, ",")));
  table.Parse();
  for (int r = 1; r < table.rowCount; ++r) {
    const std::string lat = table.Cell(kLat, r);
    const std::string lon = table.Cell(kLong, r);
    const double latDegrees = DmsToDegrees(lat);
    const double longDegrees = DmsToDegrees(lon);
    table.SetCell(kDecLat, r, FloatText(latDegrees, 11, 7));
    table.PutCell(kLat, r, ColonDms(lat));
    table.SetCell(kDecLong, r, FloatText(longDegrees, 11, 7));
    table.PutCell(kLong, r, ColonDms(lon));
    table.SetCell(kLatDms, r, DegreesToDms(latDegrees, kDmsDecimals));
    table.SetCell(kLongDms, r, DegreesToDms(longDegrees, kDmsDecimals));
  }
  const std::string target = path + "_DecimalLatLong.csv";
  if (table.SaveCsv(target, "", false)) result.written.push_back(target);
  return result;
}

std::string CoordinatesSaveName(const FileGrid& table) { return table.fileName + "_COORDS.csv"; }

FileFixResult AddStationCoordinates(FileGrid& table, const AddCoordinatesRequest& request) {
  FileFixResult result;
  if (!request.stationPath.empty()) table.AddCoordinates(request.linkColumn, request.stationPath);
  if (!request.savePath.empty() && table.SaveCsv(request.savePath, "", false))
    result.written.push_back(request.savePath);
  return result;
}

}  // namespace tessaro
