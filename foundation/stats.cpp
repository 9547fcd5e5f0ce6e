#include "foundation/stats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "foundation/ascii_text.h"
#include "foundation/conversions.h"
#include "foundation/outlier_rejection.h"
#include "foundation/parallel_blocks.h"
#include "platform/large_allocator.h"

namespace tessaro {

namespace {

// Texts with more digits than this leave the fast path; none of them can reach 1e30 there.
constexpr std::size_t kFastDigits = 30;

bool IsUsableValue(double v, const NullValues& nulls) {
  return v > -1e30 && v < 1e30 && !IsNullValue(v) && !nulls.Matches(v);
}

// Whether AddValue and AddValues keep v: a usable value with checkNull, else any inside +-1e30.
inline bool KeptValue(double v, bool checkNull, const NullValues& nulls) {
  return checkNull ? IsUsableValue(v, nulls) : (v > -1e30 && v < 1e30);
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

// Digits up to the first non-digit from p on (not past end), accumulated into mantissa (which
// wraps once there are more than 19; callers count them first).
inline const char* ReadDigits(const char* p, const char* end, std::uint64_t& mantissa) {
  for (; p < end; ++p) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p)) - unsigned{'0'};
    if (digit > 9) break;
    mantissa = mantissa * 10 + digit;
  }
  return p;
}

// One scan: the integer digits, then after a "." the fraction's; the text must end there.
inline PlainNumber ReadPlainNumber(std::string_view trimmed) {
  PlainNumber result;
  const char* const text = trimmed.data();
  const char* const end = text + trimmed.size();
  const char* p = text;
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  const char* const start = p;
  if (start == end) return result;
  std::uint64_t mantissa = 0;
  p = ReadDigits(p, end, mantissa);
  std::size_t digits = static_cast<std::size_t>(p - start);
  std::size_t fractionDigits = 0;
  if (p < end && *p == '.') {
    result.hasDot = true;
    result.dot = static_cast<std::size_t>(p - text);
    const char* const fraction = ++p;
    p = ReadDigits(p, end, mantissa);
    fractionDigits = static_cast<std::size_t>(p - fraction);
    digits += fractionDigits;
  }
  if (p != end || digits > kFastDigits) return result;
  if (digits <= 19 && mantissa < kExactMantissa && fractionDigits <= 22) {
    result.value = static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
  } else {
    const auto read = std::from_chars(start, end, result.value, std::chars_format::fixed);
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

// Decimals an exponent text needs written out: its mantissa's decimals minus its exponent
// ("3.002574e-04" needs 10); 0 when it needs none.
int ExponentDecimals(std::string_view text) {
  const std::size_t e = text.find_first_of("eE");
  if (e == std::string_view::npos) return 0;
  const std::size_t dot = text.find('.');
  const int mantissa = dot < e ? static_cast<int>(e - dot - 1) : 0;
  std::string_view power = text.substr(e + 1);
  const bool negative = !power.empty() && power.front() == '-';
  if (!power.empty() && (power.front() == '-' || power.front() == '+')) power.remove_prefix(1);
  int exponent = 0;
  for (const char c : power) {
    if (c < '0' || c > '9') break;
    exponent = std::min(exponent * 10 + (c - '0'), 1000);
  }
  // Beyond what a double holds no more decimals show anything.
  return std::clamp(mantissa + (negative ? exponent : -exponent), 0, 340);
}

// Characters of the value's integer part as printed with decimals, sign included ("-0.5" 2).
int IntegerPartWidth(double value) {
  if (!std::isfinite(value)) return 0;
  int width = std::signbit(value) ? 2 : 1;
  for (double rest = std::fabs(value); rest >= 10.0 && width < 400; rest /= 10.0) ++width;
  return width;
}

// Widens width to the value's IntegerPartWidth. The divisions there never fall in number as the
// magnitude grows, and m of them need a magnitude of at least 10^m less their rounding (far less
// than the 1e-9 allowed here), so a value below that floor for the one more the width needs is
// passed over without dividing: a column's values mostly are.
constexpr int kWidthFloors = 402;
constexpr std::array<double, kWidthFloors> kWidthFloor = [] {
  std::array<double, kWidthFloors> table{};
  double power = 1.0;
  for (int m = 1; m < kWidthFloors; ++m) {
    // Past 1e308 the floor is infinite: no double reaches that many divisions.
    power = power > std::numeric_limits<double>::max() / 10.0 ? std::numeric_limits<double>::infinity()
                                                              : power * 10.0;
    table[static_cast<std::size_t>(m)] = power * (1.0 - 1e-9);
  }
  return table;
}();

inline void WidenIntegerPart(int& width, double value) {
  // Width is the sign's place, one digit, and one more per division: more than width needs
  // width divisions for a positive value and width - 1 for a negative one.
  const int needed = std::signbit(value) ? width - 1 : width;
  if (needed > 0 &&
      std::fabs(value) < kWidthFloor[static_cast<std::size_t>(std::min(needed, kWidthFloors - 1))])
    return;
  width = std::max(width, IntegerPartWidth(value));
}

bool InIntegerRange(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }

}  // namespace

StatsCalculator::StatsCalculator(double k) : k_(k) {}

void StatsCalculator::AddNull() { ++nulls_; }

bool StatsCalculator::AddValue(double v, bool checkNull) {
  computed_ = false;
  if (!KeptValue(v, checkNull, Nulls())) {
    ++nulls_;
    return false;
  }
  Keep(v);
  ++floats_;
  return true;
}

template <typename T>
std::size_t StatsCalculator::AddValuesOf(std::span<const T> values, bool checkNull) {
  computed_ = false;
  const std::size_t n = values.size();
  if (n == 0) return 0;
  // A part writes only inside its own room, so it keeps value by value; the calculator's own
  // list grows by n first and shrinks back to what was kept.
  const std::size_t base = store_ ? 0 : values_.size();
  if (!store_) values_.resize(base + n);
  double* out = store_ ? store_ + stored_ : values_.data() + base;
  std::size_t kept = 0;
  const NullValues nulls = Nulls();
  for (std::size_t i = 0; i < n; ++i) {
    const double v = values[i];
    if (KeptValue(v, checkNull, nulls)) out[kept++] = v;
  }
  if (store_) {
    stored_ += kept;
  } else {
    values_.resize(base + kept);
  }
  nulls_ += static_cast<int>(n - kept);
  floats_ += static_cast<int>(kept);
  return kept;
}

std::size_t StatsCalculator::AddValues(std::span<const float> values, bool checkNull) {
  return AddValuesOf(values, checkNull);
}

std::size_t StatsCalculator::AddValues(std::span<const double> values, bool checkNull) {
  return AddValuesOf(values, checkNull);
}

[[gnu::always_inline]] inline void StatsCalculator::AddClassified(std::string_view trimmed, bool plainNumber,
                                                                  bool hasDot, std::size_t plainDot,
                                                                  double plainValue) {
  // A blank cell is a missing value: it has no say in the column's type.
  if (trimmed.empty()) {
    ++nulls_;
    return;
  }
  width_ = std::max(width_, static_cast<int>(std::min<std::size_t>(trimmed.size(), INT32_MAX)));
  precision_ = std::max(precision_, 1);
  double value = plainValue;
  bool number = plainNumber;
  bool real = hasDot;
  int decimals = hasDot ? static_cast<int>(trimmed.size() - plainDot - 1) : 0;
  if (!plainNumber) {
    // Exponent forms, long digit runs and texts that are no number at all.
    value = ToDouble(trimmed, std::numeric_limits<double>::quiet_NaN());
    number = !std::isnan(value) && value > -1e30 && value < 1e30;
    if (number) {
      const bool exponent = trimmed.find_first_of("eE") != std::string_view::npos;
      const std::size_t dot = trimmed.find('.');
      real = exponent || dot != std::string_view::npos;
      decimals = exponent ? ExponentDecimals(trimmed)
                          : (dot == std::string_view::npos ? 0 : static_cast<int>(trimmed.size() - dot - 1));
    }
  }
  if (!number) {
    // Not a value of the column ("N/A", "*", "<0.01"): a text cell. It makes the column text
    // and is counted as a text, not as a missing value. Its character code goes only into the
    // colour range.
    ++strings_;
    const double code = ToFloatOrCode(trimmed, DUMMY, true);
    if (code < codeMin_) codeMin_ = code;
    if (code > codeMax_) codeMax_ = code;
    return;
  }
  // A null cell is a missing value, whatever its text: it has no say in the type either. It is
  // still written in the column's format ("-99999.0000000"), so the column's width holds it.
  if (IsNullValue(value) || Nulls().Matches(value)) {
    ++nulls_;
    WidenIntegerPart(integerWidth_, value);
    return;
  }
  if (real || !InIntegerRange(value)) {
    ++floats_;
    precision_ = std::max(precision_, decimals);
  } else {
    ++ints_;
  }
  WidenIntegerPart(integerWidth_, value);
  Keep(value);
  computed_ = false;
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
    part.declaredNull = declaredNull;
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
    integerWidth_ = std::max(integerWidth_, part.integerWidth_);
    codeMin_ = std::min(codeMin_, part.codeMin_);
    codeMax_ = std::max(codeMax_, part.codeMax_);
  }
  values_.resize(static_cast<std::size_t>(out - values_.data()));
  parts.clear();
  computed_ = false;
}

void StatsCalculator::PrepareRoom(std::size_t values) {
  if (store_ && values > 0) PrefaultForWriting(store_ + stored_, values * sizeof(double));
}

void StatsCalculator::GatherInBlocks(
    std::int64_t count, std::int64_t blockSize, std::size_t valuesPerItem,
    const std::function<void(StatsCalculator& part, std::int64_t begin, std::int64_t end)>& add) {
  const std::int64_t blocks = BlockCount(count, blockSize);
  if (blocks == 0) return;
  const std::int64_t size = blockSize <= 0 ? count : blockSize;
  std::vector<std::size_t> room(static_cast<std::size_t>(blocks));
  for (std::int64_t b = 0; b < blocks; ++b)
    room[static_cast<std::size_t>(b)] = static_cast<std::size_t>(std::min(count - b * size, size)) * valuesPerItem;
  std::vector<StatsCalculator> parts = Parts(room);
  ParallelBlocks(count, blockSize, [&](std::int64_t block, std::int64_t begin, std::int64_t end) {
    add(parts[static_cast<std::size_t>(block)], begin, end);
  });
  JoinParts(parts);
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
  const std::int64_t n = static_cast<std::int64_t>(values.size());
  // Range, moments and the plain sum of squares of a run of values.
  struct Summary {
    Moments moments;
    double squares = 0;
    double min = 1e32;
    double max = -1e32;
  };
  const double shift = n > 0 ? values[0] : 0;
  Summary whole;
  whole.moments.shift = shift;
  if (n <= kBlockValues) {
    // One value after the other.
    for (const double v : values) {
      if (v < whole.min) whole.min = v;
      if (v > whole.max) whole.max = v;
      whole.moments.Add(v);
      whole.squares += v * v;
    }
  } else {
    std::vector<Summary> blocks(static_cast<std::size_t>(BlockCount(n, kBlockValues)));
    ParallelBlocks(n, kBlockValues, [&](std::int64_t block, std::int64_t begin, std::int64_t end) {
      const std::span<const double> run =
          values.subspan(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
      const LaneSums sums = SumInLanes(run, shift, true, 0, 0, [](double) { return true; });
      Summary& summary = blocks[static_cast<std::size_t>(block)];
      summary.moments = sums.moments;
      summary.squares = sums.plainSquares;
      double low[kMomentLanes], high[kMomentLanes];
      std::fill_n(low, kMomentLanes, 1e32);
      std::fill_n(high, kMomentLanes, -1e32);
      std::size_t i = 0;
      for (; i + kMomentLanes <= run.size(); i += kMomentLanes)
        for (std::size_t lane = 0; lane < kMomentLanes; ++lane) {
          const double v = run[i + lane];
          low[lane] = v < low[lane] ? v : low[lane];
          high[lane] = v > high[lane] ? v : high[lane];
        }
      for (; i < run.size(); ++i) {
        low[0] = run[i] < low[0] ? run[i] : low[0];
        high[0] = run[i] > high[0] ? run[i] : high[0];
      }
      for (std::size_t lane = 0; lane < kMomentLanes; ++lane) {
        if (low[lane] < summary.min) summary.min = low[lane];
        if (high[lane] > summary.max) summary.max = high[lane];
      }
    });
    for (const Summary& block : blocks) {
      whole.moments.Append(block.moments);
      whole.squares += block.squares;
      if (block.min < whole.min) whole.min = block.min;
      if (block.max > whole.max) whole.max = block.max;
    }
    // A zero of either sign is the first one of the list, as a plain scan finds it.
    if (whole.min == 0) whole.min = *std::find(values.begin(), values.end(), 0.0);
    if (whole.max == 0) whole.max = *std::find(values.begin(), values.end(), 0.0);
  }
  min_ = whole.min;
  max_ = whole.max;
  sumSquares_ = whole.squares;
  sum_ = whole.moments.sum;
  const Spread spread =
      RejectOutliers<double>(values, whole.moments, min_, max_, k_, [](double) { return true; }, kBlockValues);
  mean_ = spread.mean;
  sd_ = spread.sd;
  outliers_ = static_cast<int>(spread.outliers);
  // Spread relative to the size of the mean, whatever its sign: longitudes and altitude
  // differences spread as much as positive values do. Undefined (NaN) for a mean of 0.
  cv_ = mean_ != 0 ? std::fabs(sd_ / mean_) * 100 : std::numeric_limits<double>::quiet_NaN();
  ApplyTypeRule();
  computed_ = true;
  medianKnown_ = false;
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
  } else if (nulls_ > 0) {
    // Blanks and nulls only: no kind of its own, so its cells are written as the texts they are.
    type_ = kTypeString;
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

namespace {

// The value of rank k (0-based, in NumberLess order) of values and, when before is given and
// k > 0, the value of rank k - 1 in it: found by nth_element on the values themselves.
double SelectInPlace(std::span<double> values, std::size_t k, double* before) {
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(k);
  std::nth_element(values.begin(), at, values.end(), NumberLess<double>);
  if (before && k > 0) *before = *std::max_element(values.begin(), at, NumberLess<double>);
  return *at;
}

// SelectInPlace for a long list it may not reorder, without copying the list: a sorted sample
// brackets rank k between two of its values, the cores count the values below and inside the
// bracket, and only those inside are copied and selected among. Any rank has one value (values
// NumberLess holds equal are equal numbers), so the answer is SelectInPlace's. False when the
// sample missed (the bracket does not hold rank k, or holds too much): select on a copy then.
bool SelectByBracket(std::span<const double> values, std::size_t k, double& value, double* before) {
  constexpr std::size_t kSample = std::size_t{1} << 15;
  const std::size_t n = values.size();
  if (n < 4 * kSample) return false;
  std::vector<double> sample(kSample);
  for (std::size_t i = 0; i < kSample; ++i) sample[i] = values[i * (n / kSample)];
  std::sort(sample.begin(), sample.end(), NumberLess<double>);
  // Far beyond the spread of a sample rank (at most 91 for this sample size).
  const std::size_t margin = 8 * 91;
  const std::size_t guess = static_cast<std::size_t>(static_cast<double>(k) / static_cast<double>(n) * kSample);
  if (guess < margin || guess + margin >= kSample) return false;
  const double low = sample[guess - margin];
  const double high = sample[guess + margin];

  struct Count {
    std::size_t below = 0;
    std::size_t inside = 0;
    double largestBelow = 0;
  };
  const std::int64_t count = static_cast<std::int64_t>(n);
  std::vector<Count> blocks(static_cast<std::size_t>(BlockCount(count, StatsCalculator::kBlockValues)));
  ParallelBlocks(count, StatsCalculator::kBlockValues, [&](std::int64_t block, std::int64_t begin, std::int64_t end) {
    Count c;
    for (std::int64_t i = begin; i < end; ++i) {
      const double v = values[static_cast<std::size_t>(i)];
      if (NumberLess(v, low)) {
        if (c.below == 0 || NumberLess(c.largestBelow, v)) c.largestBelow = v;
        ++c.below;
      } else if (!NumberLess(high, v)) {
        ++c.inside;
      }
    }
    blocks[static_cast<std::size_t>(block)] = c;
  });
  std::size_t below = 0, inside = 0;
  double largestBelow = 0;
  for (const Count& c : blocks) {
    if (c.below && (below == 0 || NumberLess(largestBelow, c.largestBelow))) largestBelow = c.largestBelow;
    below += c.below;
    inside += c.inside;
  }
  if (k < below || k >= below + inside) return false;
  if (!NumberLess(low, high)) {
    // The bracket is one value, however often it occurs.
    value = low;
    if (before) *before = k > below ? low : largestBelow;
    return true;
  }
  if (inside > n / 8) return false;

  // The bracket's values, block by block in list order.
  std::vector<double, LargeAllocator<double>> bracket(inside);
  std::vector<std::size_t> offsets(blocks.size());
  for (std::size_t b = 0, at = 0; b < blocks.size(); ++b) {
    offsets[b] = at;
    at += blocks[b].inside;
  }
  ParallelBlocks(count, StatsCalculator::kBlockValues, [&](std::int64_t block, std::int64_t begin, std::int64_t end) {
    double* out = bracket.data() + offsets[static_cast<std::size_t>(block)];
    for (std::int64_t i = begin; i < end; ++i) {
      const double v = values[static_cast<std::size_t>(i)];
      if (!NumberLess(v, low) && !NumberLess(high, v)) *out++ = v;
    }
  });
  const std::size_t rank = k - below;
  value = SelectInPlace(bracket, rank, rank > 0 ? before : nullptr);
  if (before && rank == 0) *before = largestBelow;
  return true;
}

}  // namespace

// The kept values' own order stays unless medianReorders: a moving window still knows which of
// its values is the oldest.
double StatsCalculator::GetMedian() {
  // Every change to the values clears computed_, and Calculate forgets the median.
  if (computed_ && medianKnown_) return median_;
  const std::span<const double> values = Values();
  const std::size_t n = values.size();
  if (n == 0) {
    median_ = 0;
    return median_;
  }
  const std::size_t k = n / 2;
  double below = 0;
  double* wantBelow = n % 2 == 0 ? &below : nullptr;
  double middle = 0;
  if (!SelectByBracket(values, k, middle, wantBelow)) {
    if (medianReorders) {
      middle = SelectInPlace({values_.data() + head_, n}, k, wantBelow);
    } else {
      std::vector<double, LargeAllocator<double>> copy(values.begin(), values.end());
      middle = SelectInPlace(copy, k, wantBelow);
    }
  }
  median_ = n % 2 == 1 ? middle : (below + middle) * 0.5;
  medianKnown_ = computed_;
  return median_;
}

StatsProcessor::StatsProcessor()
    : x_(std::make_unique<StatsCalculator>(12.0)), y_(std::make_unique<StatsCalculator>(12.0)) {}

void StatsProcessor::SetNullValue(double value) {
  x_->nullValue = value;
  y_->nullValue = value;
}

void StatsProcessor::AddPair(double x, double y) {
  if (!IsUsableValue(x, x_->Nulls()) || !IsUsableValue(y, y_->Nulls())) return;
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
  const int n = x_->GetCount();
  const double spread = x_->GetSd() * y_->GetSd();
  // Without spread in either column nothing varies together: the correlation is undefined.
  if (n < 2 || !(spread > 0)) return std::numeric_limits<double>::quiet_NaN();
  return DeviationProducts() / (n - 1) / spread;
}

std::string StatsProcessor::CorrelationText() {
  const double correlation = Correlation();
  return std::isnan(correlation) ? std::string(kUndefinedCorrelation) : FloatText(correlation, 6, 4);
}

float Median(std::span<float> values) {
  const std::size_t n = values.size();
  if (n == 0) return 0;
  std::sort(values.begin(), values.end(), NumberLess<float>);
  if (n % 2 == 1) return values[n / 2];
  return static_cast<float>((static_cast<double>(values[n / 2 - 1]) + values[n / 2]) * 0.5);
}

}  // namespace tessaro
