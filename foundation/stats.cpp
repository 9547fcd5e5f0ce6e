#include "foundation/stats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/ascii_text.h"
#include "foundation/conversions.h"
#include "foundation/outlier_rejection.h"

namespace tessaro {

namespace {

// Texts with more digits than this leave the fast path; none of them can reach 1e30 there.
constexpr std::size_t kFastDigits = 30;

// Null values are compared in single precision, as the cells that carry them were written.
bool MatchesNull(double v, double null) {
  if (std::fabs(null) > std::numeric_limits<float>::max()) return v == null;
  return static_cast<float>(v) == static_cast<float>(null);
}

bool IsUsableValue(double v, double null) {
  return v > -1e30 && v < 1e30 && !IsNullValue(v) && !MatchesNull(v, null);
}

// A trimmed text made of a sign, digits and one "." only: no exponent, no hexadecimal, few
// digits. Such texts need one scan to classify and convert.
struct PlainNumber {
  bool plain = false;
  bool hasDot = false;
  std::size_t dot = 0;
  double value = 0;
};

// Exact powers of ten: a mantissa below 2^53 divided by one of them is rounded once, so the
// quotient is the correctly rounded value, the same double the number rule reads.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;

PlainNumber ReadPlainNumber(std::string_view trimmed) {
  PlainNumber result;
  std::size_t i = 0;
  const bool negative = !trimmed.empty() && trimmed[0] == '-';
  if (!trimmed.empty() && (trimmed[0] == '-' || trimmed[0] == '+')) ++i;
  const std::size_t start = i;
  std::size_t digits = 0;
  std::size_t fractionDigits = 0;
  std::uint64_t mantissa = 0;
  for (; i < trimmed.size(); ++i) {
    const char c = trimmed[i];
    if (c >= '0' && c <= '9') {
      ++digits;
      if (result.hasDot) ++fractionDigits;
      if (digits <= 19) mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
    } else if (c == '.' && !result.hasDot) {
      result.hasDot = true;
      result.dot = i;
    } else {
      return result;
    }
  }
  if (i == start || digits > kFastDigits) return result;
  if (digits <= 19 && mantissa < kExactMantissa && fractionDigits <= 22) {
    result.value = static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
  } else {
    const auto read = std::from_chars(trimmed.data() + start, trimmed.data() + trimmed.size(), result.value,
                                      std::chars_format::fixed);
    if (read.ec != std::errc()) return result;
  }
  if (negative) result.value = -result.value;
  result.plain = true;
  return result;
}

// Ascending with NaN after every number: a plain < is no strict weak order once a NaN is in,
// and the sorting algorithms may then run past the array's ends.
template <class T>
bool NumberLess(T a, T b) {
  return a < b || (!std::isnan(a) && std::isnan(b));
}

bool InIntegerRange(double v) { return v >= -2147483648.0 && v <= 2147483647.0 && v != -99999.0; }

}  // namespace

StatsCalculator::StatsCalculator(double k) : k_(k) {}

void StatsCalculator::AddNull() { ++nulls_; }

bool StatsCalculator::AddValue(double v, bool checkNull) {
  computed_ = false;
  const bool keep = checkNull ? IsUsableValue(v, nullValue) : (v > -1e30 && v < 1e30);
  if (!keep) {
    ++nulls_;
    return false;
  }
  Keep(v);
  ++floats_;
  return true;
}

// Texts with surrounding tabs or line ends are read without them: the cell still holds a
// number, not the character codes of its padding.
void StatsCalculator::AddText(std::string_view text) {
  const std::string_view trimmed = TrimControls(text);
  const PlainNumber plain = ReadPlainNumber(trimmed);
  AddClassified(trimmed, plain.plain, plain.hasDot, plain.dot, plain.value);
}

bool StatsCalculator::AddTextUnlessNull(std::string_view text, float null) {
  const std::string_view trimmed = TrimControls(text);
  const PlainNumber plain = ReadPlainNumber(trimmed);
  // An untrimmed plain number has too few digits to leave the single-precision range, so it
  // reads as ToFloat reads it; any other text takes the number rule itself.
  const double v = plain.plain && trimmed.size() == text.size() ? plain.value : ToFloat(text, DUMMY);
  if (v == DUMMY || static_cast<float>(v) == null || EqualIgnoringCase(trimmed, "-1E+32")) {
    AddNull();
    return false;
  }
  AddClassified(trimmed, plain.plain, plain.hasDot, plain.dot, plain.value);
  return true;
}

void StatsCalculator::AddClassified(std::string_view trimmed, bool plainNumber, bool hasDot,
                                    std::size_t plainDot, double plainValue) {
  width_ = std::max(width_, static_cast<int>(std::min<std::size_t>(trimmed.size(), INT32_MAX)));
  double value = 0;
  bool isFloat = false;
  bool isInteger = false;
  std::size_t dot = std::string_view::npos;
  bool exponent = false;
  if (plainNumber) {
    value = plainValue;
    isFloat = hasDot && !IsNullValue(value);
    isInteger = !hasDot && InIntegerRange(value);
    dot = plainDot;
  } else {
    value = ToFloatOrCode(trimmed, DUMMY, true);
    dot = trimmed.find('.');
    isFloat = dot != std::string_view::npos && IsFloat(trimmed);
    isInteger = !isFloat && IsInteger(trimmed);
    exponent = trimmed.find_first_of("eE") != std::string_view::npos;
  }
  if (isFloat) {
    ++floats_;
    if (!exponent) precision_ = std::max(precision_, static_cast<int>(trimmed.size() - dot - 1));
  } else if (isInteger) {
    ++ints_;
  } else {
    ++nulls_;
    ++strings_;
    if (trimmed.empty()) return;
  }
  precision_ = std::max(precision_, 1);
  if (IsUsableValue(value, nullValue)) {
    Keep(value);
    computed_ = false;
  } else {
    ++nulls_;
  }
}

void StatsCalculator::Reserve(std::size_t count) { values_.reserve(head_ + count); }

void StatsCalculator::AddStrings(std::span<const std::string> list, int from, int to) {
  Clear();
  const int size = static_cast<int>(std::min<std::size_t>(list.size(), INT32_MAX));
  const int end = (to < 0 || to > size) ? size : to;
  if (end > from) Reserve(static_cast<std::size_t>(end - std::max(from, 0)));
  for (int i = std::max(from, 0); i < end; ++i) AddText(list[static_cast<std::size_t>(i)]);
  outliers_ = 0;
  median_ = 0;
  cv_ = 0;
  mean_ = 0;
  sd_ = 0;
  computed_ = false;
}

std::vector<StatsCalculator> StatsCalculator::Parts(std::span<const std::size_t> room) {
  std::size_t total = 0;
  for (const std::size_t values : room) total += values;
  const std::size_t base = values_.size();
  values_.resize(base + total);  // left uninitialised: each part fills its own range
  std::vector<StatsCalculator> parts;
  parts.reserve(room.size());
  std::size_t offset = base;
  for (const std::size_t values : room) {
    StatsCalculator& part = parts.emplace_back(k_);
    part.nullValue = nullValue;
    part.store_ = values_.data() + offset;
    offset += values;
  }
  return parts;
}

void StatsCalculator::JoinParts(std::vector<StatsCalculator>& parts) {
  if (parts.empty()) return;
  double* out = parts.front().store_;
  for (StatsCalculator& part : parts) {
    if (part.stored_ && out != part.store_) std::memmove(out, part.store_, part.stored_ * sizeof(double));
    out += part.stored_;
    nulls_ += part.nulls_;
    floats_ += part.floats_;
    ints_ += part.ints_;
    strings_ += part.strings_;
    width_ = std::max(width_, part.width_);
    precision_ = std::max(precision_, part.precision_);
  }
  values_.resize(static_cast<std::size_t>(out - values_.data()));
  parts.clear();
  computed_ = false;
}

void StatsCalculator::Clear() {
  values_.clear();
  head_ = 0;
  computed_ = false;
}

void StatsCalculator::SlideWindow(double v) {
  if (head_ < values_.size()) ++head_;
  values_.push_back(v);
  // Compacting once half the buffer has slid out keeps a slide O(1) on average.
  if (head_ >= 1024 && head_ * 2 >= values_.size()) {
    values_.erase(values_.begin(), values_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  computed_ = false;
}

void StatsCalculator::CalcMinMax() {
  min_ = 1e32;
  max_ = -1e32;
  for (const double v : Values()) {
    if (v < min_) min_ = v;
    if (v > max_) max_ = v;
  }
}

void StatsCalculator::Calculate() {
  const std::span<const double> values = Values();
  const int n = GetCount();
  CalcMinMax();
  Moments all;
  all.shift = n > 0 ? values[0] : 0;
  sumSquares_ = 0;
  for (const double v : values) {
    all.Add(v);
    sumSquares_ += v * v;
  }
  sum_ = all.sum;
  const Spread spread = RejectOutliers<double>(values, all, min_, max_, k_, [](double) { return true; });
  mean_ = spread.mean;
  sd_ = spread.sd;
  outliers_ = static_cast<int>(spread.outliers);
  cv_ = mean_ > 0 ? sd_ / mean_ * 100 : 0;
  ApplyTypeRule();
  computed_ = true;
}

void StatsCalculator::EnsureCalculated() {
  if (!computed_) Calculate();
}

void StatsCalculator::ApplyTypeRule() {
  if (strings_ > 0) {
    type_ = kTypeString;
  } else if (floats_ > 0) {
    type_ = kTypeFloat;
  } else if (ints_ > 0) {
    type_ = kTypeInteger;
  }
}

double StatsCalculator::GetMin() {
  if (!computed_) CalcMinMax();
  return min_;
}

double StatsCalculator::GetMax() {
  if (!computed_) CalcMinMax();
  return max_;
}

double StatsCalculator::Range() { return GetMax() - GetMin(); }

int StatsCalculator::GetMinMax(double& min, double& max) {
  min = GetMin();
  max = GetMax();
  return GetCount();
}

double StatsCalculator::GetSum() {
  EnsureCalculated();
  return sum_;
}

double StatsCalculator::GetSumSquares() {
  EnsureCalculated();
  return sumSquares_;
}

double StatsCalculator::GetSd() {
  EnsureCalculated();
  return sd_;
}

double StatsCalculator::GetMean() {
  EnsureCalculated();
  return mean_;
}

double StatsCalculator::GetCv() {
  EnsureCalculated();
  return cv_;
}

int StatsCalculator::GetOutliers() {
  EnsureCalculated();
  return outliers_;
}

// A sorted copy: a moving window still knows which of its values is the oldest.
double StatsCalculator::GetMedian() {
  const std::span<const double> values = Values();
  const std::size_t n = values.size();
  if (n == 0) {
    median_ = 0;
    return median_;
  }
  std::vector<double, LargeAllocator<double>> copy;
  std::span<double> order;
  if (medianReorders) {
    order = {values_.data() + head_, n};
  } else {
    copy.assign(values.begin(), values.end());
    order = copy;
  }
  const auto middle = order.begin() + static_cast<std::ptrdiff_t>(n / 2);
  std::nth_element(order.begin(), middle, order.end(), NumberLess<double>);
  if (n % 2 == 1) {
    median_ = *middle;
  } else {
    const double below = *std::max_element(order.begin(), middle, NumberLess<double>);
    median_ = (below + *middle) * 0.5;
  }
  return median_;
}

StatsProcessor::StatsProcessor()
    : x_(std::make_unique<StatsCalculator>(12.0)), y_(std::make_unique<StatsCalculator>(12.0)) {}

void StatsProcessor::SetNullValue(double value) {
  x_->nullValue = value;
  y_->nullValue = value;
}

void StatsProcessor::AddPair(double x, double y) {
  if (!IsUsableValue(x, x_->nullValue) || !IsUsableValue(y, y_->nullValue)) return;
  x_->AddValue(x, false);
  y_->AddValue(y, false);
  sumOfProducts_ += x * y;
  ++pairCount_;
}

void StatsProcessor::AddPairText(std::string_view x, std::string_view y) {
  AddPair(ToFloatOrCode(x, DUMMY, false), ToFloatOrCode(y, DUMMY, false));
}

double StatsProcessor::DeviationProducts() {
  const double a = x_->GetMean();
  const double b = y_->GetMean();
  const std::span<const double> xs = x_->Values();
  const std::span<const double> ys = y_->Values();
  const std::size_t n = std::min(xs.size(), ys.size());
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += (xs[i] - a) * (ys[i] - b);
  return sum;
}

double StatsProcessor::Covariance() {
  const int n = x_->GetCount();
  return n == 0 ? 0 : DeviationProducts() / n;
}

double StatsProcessor::Correlation() {
  const double spread = x_->GetSd() * y_->GetSd();
  if (spread == 0) return 1;
  const int n = x_->GetCount();
  return DeviationProducts() / (n - 1) / spread;
}

std::string StatsProcessor::CorrelationText() { return FloatText(Correlation(), 6, 4); }

float Median(std::span<float> values) {
  const std::size_t n = values.size();
  if (n == 0) return 0;
  std::sort(values.begin(), values.end(), NumberLess<float>);
  if (n % 2 == 1) return values[n / 2];
  return static_cast<float>((static_cast<double>(values[n / 2 - 1]) + values[n / 2]) * 0.5);
}

}  // namespace tessaro
