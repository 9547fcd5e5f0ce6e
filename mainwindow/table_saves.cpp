#include "mainwindow/table_saves.h"

#include <algorithm>
#include <cstdint>

#include "data/table/line_store.h"
#include "data/table/text_file_writer.h"
#include "foundation/ascii_text.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/my_file.h"

namespace tessaro {
namespace {

// Reports the bytes read now and then, not at every line.
class ReadCounter {
 public:
  explicit ReadCounter(const BytesRead& progress) : progress_(progress) {}
  void Add(std::size_t lineBytes) {
    read_ += static_cast<std::int64_t>(lineBytes) + 1;
    if (progress_ && read_ >= next_) {
      progress_(read_);
      next_ = read_ + kStep;
    }
  }

 private:
  static constexpr std::int64_t kStep = 1 << 20;
  const BytesRead& progress_;
  std::int64_t read_ = 0;
  std::int64_t next_ = 0;
};

// Reads the lines before the first data row (counted from 1).
std::vector<std::string> ReadHeader(MyFile& input, int firstDataRow, ReadCounter& counter) {
  std::vector<std::string> header;
  for (int k = 1; k < firstDataRow && input.ReadLine(true); ++k) {
    counter.Add(input.LineView().size());
    header.push_back(input.GetLine());
  }
  return header;
}

}  // namespace

int FixedFieldWidth(std::string_view option) { return ToWholeNumber(option, 11); }

void AppendRightAligned(std::string& line, std::string_view cell, int width) {
  if (static_cast<int>(cell.size()) < width) line.append(static_cast<std::size_t>(width) - cell.size(), ' ');
  line.append(cell);
}

std::vector<int> FixedColumnWidths(const TextCells& grid, int firstRow, int leastWidth) {
  std::vector<std::size_t> longest(static_cast<std::size_t>(std::max(grid.cols, 0)), 0);
  for (int r = std::max(firstRow, 0); r < grid.rows; ++r)
    for (int c = 0; c < grid.cols; ++c)
      longest[static_cast<std::size_t>(c)] = std::max(longest[static_cast<std::size_t>(c)], grid.cell(c, r).size());
  std::vector<int> widths;
  widths.reserve(longest.size());
  for (const std::size_t size : longest)
    widths.push_back(std::max(leastWidth, static_cast<int>(std::min<std::size_t>(size, INT32_MAX - 1)) + 1));
  return widths;
}

SaveOutcome SaveFixedWidthLines(const std::string& target, const LineStore& rawLines, int headerRow,
                                const TextCells& grid, int width, int firstDataRow) {
  const int above = std::min(std::max(headerRow, 0), rawLines.Size());
  const int first = std::max(headerRow, 0);
  if (above == 0 && first >= grid.rows) return {SaveOutcome::Status::Empty, {}};
  const std::vector<int> widths = FixedColumnWidths(grid, first, width);
  TextFileWriter out(target);
  for (int r = 0; r < above && out.Ok(); ++r) out.WriteLine(rawLines.Line(r));
  std::string line;
  for (int r = first; r < grid.rows && out.Ok(); ++r) {
    if (r > first && r < firstDataRow) continue;
    line.clear();
    for (int c = 0; c < grid.cols; ++c)
      AppendRightAligned(line, grid.cell(c, r), widths[static_cast<std::size_t>(c)]);
    out.WriteLine(line);
  }
  if (out.Commit()) return {SaveOutcome::Status::Saved, {}};
  return {SaveOutcome::Status::Failed, out.Error()};
}

char LineDelimiter(std::string_view line) {
  if (line.find('\t') != std::string_view::npos) return '\t';
  if (line.find(',') != std::string_view::npos) return ',';
  return ' ';
}

std::string LineFieldsPath(const std::string& path, const std::string& ext, int number) {
  return path + "_Line_" + std::to_string(number) + ext;
}

StreamOutcome MakeLineFields(const std::string& path, const std::string& ext, int xColumn, int yColumn,
                             int firstDataRow, double minDistance, const BytesRead& progress) {
  StreamOutcome outcome;
  MyFile input(path);
  if (!input.OpenRead()) return {StreamOutcome::Status::CannotRead, path, {}};
  ReadCounter counter(progress);
  const std::vector<std::string> header = ReadHeader(input, firstDataRow, counter);
  char delimiter = ' ';

  std::optional<MyFile> output;
  int number = 10000;
  std::string record;
  // Closes the current output; false (and the outcome set) when it could not be written.
  const auto finish = [&] {
    if (!output) return true;
    const bool ok = output->Close();
    if (ok) {
      outcome.written.push_back(output->Name());
    } else {
      outcome.status = StreamOutcome::Status::CannotWrite;
      outcome.failedName = output->Name();
    }
    output.reset();
    return ok;
  };
  bool firstRecord = true;
  while (input.ReadLine(true)) {
    const std::string_view line = input.LineView();
    counter.Add(line.size());
    if (firstRecord || input.StepDistance(xColumn, yColumn) > minDistance) {
      if (!firstRecord) {
        if (!finish()) return outcome;
        number += 10;
      }
      if (firstRecord) delimiter = LineDelimiter(line);
      firstRecord = false;
      output.emplace(LineFieldsPath(path, ext, number));
      bool ok = output->OpenWrite(false);
      for (const std::string& text : header) ok = ok && output->WriteLine("Line" + std::string(1, delimiter) + text);
      if (!ok) {
        outcome.status = StreamOutcome::Status::CannotWrite;
        outcome.failedName = output->Name();
        output->Close();
        return outcome;
      }
    }
    record.assign(std::to_string(number)).append(1, delimiter).append(line).append("\n");
    if (!output->Write(record)) {
      outcome.status = StreamOutcome::Status::CannotWrite;
      outcome.failedName = output->Name();
      output->Close();
      return outcome;
    }
  }
  finish();
  return outcome;
}

std::string RecordsPerLinePath(const AFile& file) {
  const std::string base = file.Ext.empty() ? file.Name : file.BaseName;
  return file.Folder + base + "_100recPerLine" + file.Ext;
}

StreamOutcome KeepRecordsPerLine(const std::string& path, const std::string& target, int lineColumn,
                                 int firstDataRow, int keep, const BytesRead& progress) {
  MyFile input(path);
  if (!input.OpenRead()) return {StreamOutcome::Status::CannotRead, path, {}};
  ReadCounter counter(progress);
  MyFile output(target);
  bool ok = output.OpenWrite(false);
  for (const std::string& line : ReadHeader(input, firstDataRow, counter))
    if (!TrimControls(line).empty()) ok = ok && output.WriteLine(line);
  std::string previous;
  int kept = 0;
  bool first = true;
  std::string record;
  while (ok && input.ReadLine(true)) {
    const std::string_view line = input.LineView();
    counter.Add(line.size());
    const std::string_view field = input.Fields()[lineColumn];
    if (first || !EqualIgnoringCase(field, previous)) {
      previous.assign(field);
      kept = 0;
      first = false;
    }
    if (kept < keep) {
      record.assign(line).append("\n");
      ok = output.Write(record);
      ++kept;
    }
  }
  ok = output.Close() && ok;
  if (!ok) return {StreamOutcome::Status::CannotWrite, target, {}};
  return {StreamOutcome::Status::Complete, {}, {target}};
}

}  // namespace tessaro
