#include "data/grid_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/constants.h"
#include "foundation/outlier_rejection.h"

namespace tessaro {

namespace {

std::string Line(const char* name, const std::string& value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%-9s: %12s", name, value.c_str());
  return buffer;
}

// Grid cells are added as plain floats, so the column shape is a float column of width 0 and
// precision 0: value statistics print as "%1.0f".
std::string ValueText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%1.0f", value);
  return buffer;
}

std::string CountText(std::int64_t value) { return std::to_string(value); }

// Bitwise "and" keeps the test free of branches inside the scans.
bool KeepsValue(float value, float null) {
  return (value > -1e30f) & (value < 1e30f) & (value != null) & (value != DUMMY);
}

}  // namespace

void GridStatistics::Clear() { *this = GridStatistics(); }

bool GridStatistics::Keeps(float value) const { return KeepsValue(value, nullValue_); }

void GridStatistics::Fill(std::span<const float> cells, float nullValue) {
  nullValue_ = nullValue;
  // Independent sums per lane keep the adders busy (one running sum would wait on each
  // addition) and let the compiler pair the lanes in vector registers.
  constexpr std::size_t kLanes = 4;
  double sum[kLanes] = {};
  double squares[kLanes] = {};
  std::int64_t kept[kLanes] = {};
  float low[kLanes] = {min_, min_, min_, min_};
  float high[kLanes] = {max_, max_, max_, max_};
  const float null = nullValue_;
  const auto add = [&](std::size_t lane, float value) {
    const bool keep = KeepsValue(value, null);
    const double v = keep ? value : 0.0;
    sum[lane] += v;
    squares[lane] += v * v;
    kept[lane] += keep;
    low[lane] = keep && value < low[lane] ? value : low[lane];
    high[lane] = keep && value > high[lane] ? value : high[lane];
  };
  const std::size_t whole = cells.size() / kLanes * kLanes;
  for (std::size_t i = 0; i < whole; i += kLanes)
    for (std::size_t lane = 0; lane < kLanes; ++lane) add(lane, cells[i + lane]);
  for (std::size_t i = whole; i < cells.size(); ++i) add(0, cells[i]);
  const std::int64_t count = kept[0] + kept[1] + kept[2] + kept[3];
  count_ += count;
  nulls_ += static_cast<std::int64_t>(cells.size()) - count;
  sum_ += (sum[0] + sum[1]) + (sum[2] + sum[3]);
  sumSquares_ += (squares[0] + squares[1]) + (squares[2] + squares[3]);
  min_ = std::min(std::min(low[0], low[1]), std::min(low[2], low[3]));
  max_ = std::max(std::max(high[0], high[1]), std::max(high[2], high[3]));
  computed_ = false;
}

void GridStatistics::Calculate(std::span<const float> cells) {
  // Fill's sums are plain ones: a shift of 0.
  Moments all;
  all.count = count_;
  all.sum = sum_;
  all.shiftedSum = sum_;
  all.shiftedSquares = sumSquares_;
  const float null = nullValue_;
  const Spread spread = RejectOutliers<float>(cells, all, min_, max_, kOutlierFactor,
                                              [null](float value) { return KeepsValue(value, null); });
  mean_ = static_cast<float>(spread.mean);
  sd_ = static_cast<float>(spread.sd);
  outliers_ = spread.outliers;
  cv_ = mean_ > 0 ? sd_ / mean_ * 100 : 0;
  computed_ = true;
}

float GridStatistics::Median(std::span<const float> cells) const {
  std::vector<float> kept;
  kept.reserve(static_cast<std::size_t>(count_));
  for (float value : cells)
    if (Keeps(value)) kept.push_back(value);
  if (kept.empty()) return 0;
  const std::size_t middle = kept.size() / 2;
  std::nth_element(kept.begin(), kept.begin() + middle, kept.end());
  const float upper = kept[middle];
  if (kept.size() % 2 == 1) return upper;
  const float lower = *std::max_element(kept.begin(), kept.begin() + middle);
  return (lower + upper) * 0.5f;
}

std::vector<std::string> GridStatistics::Report(std::span<const float> cells) {
  if (!computed_) Calculate(cells);
  const bool any = count_ > 0;
  return {
      Line(StatNames[kStatSum], ValueText(sum_)),
      Line(StatNames[kStatSd], ValueText(sd_)),
      Line(StatNames[kStatCv], ValueText(cv_)),
      Line(StatNames[kStatMean], ValueText(mean_)),
      Line(StatNames[kStatMedian], ValueText(Median(cells))),
      Line(StatNames[kStatMin], any ? ValueText(min_) : ""),
      Line(StatNames[kStatMax], any ? ValueText(max_) : ""),
      Line(StatNames[kStatRange], any ? ValueText(static_cast<double>(max_) - min_) : ""),
      Line(StatNames[kStatOutliers], CountText(outliers_)),
      Line(StatNames[kStatCount], CountText(count_)),
      Line(StatNames[kStatNulls], CountText(nulls_)),
  };
}

}  // namespace tessaro
