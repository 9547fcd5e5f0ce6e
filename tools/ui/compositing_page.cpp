#include "tools/ui/compositing_page.h"

#include "foundation/ui/control_helpers.h"
#include "platform/prompts.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

bool CompositeGrid(const StringGrid& data, CompositingRequest request, StringGrid& output) {
  request.columnCount = data.ColCount();
  request.rowCount = data.RowCount();
  request.fixedRows = data.FixedRows();
  CompositingResult result;
  {
    const HourglassCursor hourglass;
    result = Composite(request, [&data](int row) -> const CellRow& { return data.Row(row); });
    if (result.error.empty()) {
      output.Assign(std::move(result.rows), result.columnCount);
      output.SetFixedRows(result.fixedRows);
    }
  }
  if (!result.error.empty()) {
    ShowMessage(result.error);
    return false;
  }
  return true;
}

}  // namespace tessaro
