#pragma once
// The data grid's rows as the MapInfo exports read them: from the first data row (counted from
// 1) to the grid's last row, each row's cells as shown.

#include "tools/survey_rows.h"

namespace tessaro {

class StringGrid;

class GridRows final : public SurveyRows {
 public:
  GridRows(const StringGrid& grid, int firstDataRow);
  bool Next() override;
  std::string_view Field(int k) const override;
  std::int64_t Done() const override { return row_ - first_ + 1; }
  std::int64_t Total() const override;
  bool SkipsEmptyLine() const override { return true; }

 private:
  const StringGrid& grid_;
  int first_;
  int row_;
};

}  // namespace tessaro
