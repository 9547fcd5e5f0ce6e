#include "foundation/ui/grid_text_files.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/file_paths.h"
#include "foundation/my_file.h"
#include "platform/progress.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

std::string ApplyGridReplacements(std::string_view text, const StringGrid* grid) {
  if (!grid || grid->ColCount() != 2) return {};
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int row = grid->FixedRows(); row < grid->RowCount(); ++row)
    pairs.emplace_back(grid->Cell(0, row), grid->Cell(1, row));
  return ApplyReplacements(text, pairs);
}

void LoadIntoGrid(MyFile& file, StringGrid& grid, ProgressTask* progress) {
  if (!file.IsOpen()) return;
  std::vector<CellRow> rows(static_cast<std::size_t>(std::max(file.LineNumber(), 0)));
  int widest = 1;
  std::int64_t bytes = 0;
  while (file.ReadLine(true)) {
    // The line end is counted as one byte: near enough for a bar.
    bytes += static_cast<std::int64_t>(file.LineView().size()) + 1;
    Report(progress, bytes);
    widest = std::max(widest, file.Fields().Size());
    rows.resize(static_cast<std::size_t>(file.LineNumber()));
    rows.back() = file.Fields().ToCellRow();
  }
  if (rows.empty()) rows.resize(1);
  grid.Assign(std::move(rows), widest);
}

}  // namespace tessaro
