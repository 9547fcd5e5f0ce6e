#pragma once
// Column statistics: StatsCalculator gathers one column's values and text shape and gives its
// statistics with iterative k-sigma outlier rejection; StatsProcessor pairs two of them for
// covariance and correlation; Median gives the median of a plain float array.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/constants.h"
#include "platform/big_buffer.h"

namespace tessaro {

// A column's name as an ASEG-GDF definition line may hold it: the characters that part or
// delimit a definition's entries replaced by "_".
std::string DefnFieldName(std::string_view columnName);

class StatsCalculator {
 public:
  // k is the outlier factor in standard deviations; -1 turns rejection off.
  explicit StatsCalculator(double k = 3.0);

  // The owner's null value (the loaded table's) and the column's name, written directly.
  double nullValue = -1e32;
  std::string name;
  // The null the column's definition declares, left out as nullValue is; NaN when none.
  double declaredNull = std::numeric_limits<double>::quiet_NaN();
  NullValues Nulls() const { return {nullValue, declaredNull}; }

  // Counts one null.
  void AddNull();
  // Keeps v when -1e30 < v < 1e30 and, with checkNull, v is neither DUMMY nor one of Nulls()
  // (compared in single precision); counts it as a float. Otherwise counts a null. Returns kept.
  bool AddValue(double v, bool checkNull);
  // AddValue of each value in turn, in one call (into a part made by Parts too). Returns the
  // number kept.
  std::size_t AddValues(std::span<const float> values, bool checkNull);
  std::size_t AddValues(std::span<const double> values, bool checkNull);
  // Classifies one cell text and keeps its number. A number counts as a float or an integer
  // (width, precision); a text that is no number counts as a string only and keeps nothing; a
  // blank or a null number (DUMMY, Nulls()) counts as a null only, so neither decides the type.
  void AddText(std::string_view text);
  // A selected cell: a null (AddNull) when its text is no number by the ToFloat rule, reads as
  // DUMMY, equals null in single precision or reads "-1E+32" in any case; otherwise AddText.
  // Returns whether the text was added.
  bool AddTextUnlessNull(std::string_view text, float null);
  // Clear, then AddText of list[from, to) (to = -1: to the end). The counters are not reset.
  void AddStrings(std::span<const std::string> list, int from, int to);
  // Room for count more values, for callers that know the row count.
  void Reserve(std::size_t count);
  // Drops the kept values; the counters stay.
  void Clear();
  // Gathering one column on several threads at once. Parts makes a calculator per part (same
  // null value and outlier factor) that keeps its values straight in this calculator's store,
  // part p with room for room[p] values: at most that many texts or values go to it. JoinParts then
  // takes the parts' values and counts in part order, exactly as if this calculator had read
  // every text itself in that order. Nothing else may be added here between the two.
  std::vector<StatsCalculator> Parts(std::span<const std::size_t> room);
  void JoinParts(std::vector<StatsCalculator>& parts);
  // For a part about to be filled on its own thread: has the system map the pages of room for
  // values more values in one call, instead of one fault per page as they arrive.
  void PrepareRoom(std::size_t values);
  // Parts and JoinParts over count items cut into fixed blocks of blockSize, run on the
  // machine's cores: add(part, begin, end) adds items [begin, end) to the block's part, at most
  // valuesPerItem values each.
  void GatherInBlocks(std::int64_t count, std::int64_t blockSize, std::size_t valuesPerItem,
                      const std::function<void(StatsCalculator& part, std::int64_t begin, std::int64_t end)>& add);
  // Drops the oldest kept value and appends v: a moving window of fixed length.
  void SlideWindow(double v);

  // Sum, sd, mean, cv and outliers with k-sigma rejection, then the type rule. A list of more
  // than kBlockValues values is summed in fixed blocks of kBlockValues on the machine's cores,
  // joined in block order: the statistics never depend on the thread count. A shorter list is
  // summed one value after the other.
  void Calculate();
  static constexpr std::int64_t kBlockValues = std::int64_t{1} << 16;
  void EnsureCalculated();
  // Recomputes min and max from the kept values (1e32 and -1e32 when none).
  void CalcMinMax();

  int GetCount() const { return static_cast<int>(values_.size() - head_); }
  int GetNulls() const { return nulls_; }
  // Refresh min and max from the values when the statistics are stale; computed stays false.
  double GetMin();
  double GetMax();
  double Range();
  // Writes min and max; returns the number of kept values.
  int GetMinMax(double& min, double& max);
  // The range a colour scale of the column spans: its values' together with the character codes
  // (ToFloatOrCode) its text cells are coloured by; 1e32 and -1e32 when it has neither.
  double GetColourMin() { return std::min(GetMin(), codeMin_); }
  double GetColourMax() { return std::max(GetMax(), codeMax_); }
  // Sums over every kept value, rejection aside.
  double GetSum();
  double GetSumSquares();
  // Statistics after rejection, calculated first when stale.
  double GetSd();
  double GetMean();
  // |sd / mean| in percent; NaN when the mean is 0.
  double GetCv();
  int GetOutliers();
  // Median of the kept values (0 when none); their order is left as it is, unless
  // medianReorders is set: then the median may be found among the kept values themselves, which
  // saves a copy of them for a calculator whose order no longer matters. A long list is first
  // narrowed on the machine's cores to the few values near the middle; the median is the same.
  // Once the statistics are calculated the median is kept until the values change.
  double GetMedian();
  bool medianReorders = false;

  // The text shape of the column.
  int GetWidth() const { return width_; }
  int GetPrecision() const { return precision_; }
  // The width a real column is written in: the longest text, or the longest integer part
  // (sign included) plus the decimals when that is more, so "1000" beside "0.25" still fits
  // "%<w+1>.<p>f". Other kinds keep the longest text.
  int GetFormatWidth() const {
    return type_ == kTypeFloat ? std::max(width_, integerWidth_ + precision_) : width_;
  }
  // The widest text of the column's numbers written as reals with its decimals, whatever its
  // kind: the longest integer part, the point and the decimals, or the longest text when more.
  int GetDecimalTextWidth() const { return std::max(width_, integerWidth_ + 1 + precision_); }
  // The longest integer part of the column's numbers as printed with decimals, sign included.
  int GetIntegerWidth() const { return integerWidth_; }
  int GetFloats() const { return floats_; }
  int GetInts() const { return ints_; }
  int GetStrings() const { return strings_; }
  // Column type code: kTypeInteger, kTypeFloat or kTypeString.
  int GetType() const { return type_; }
  double GetK() const { return k_; }
  bool IsComputed() const { return computed_; }
  // The kept values, oldest first.
  std::span<const double> Values() const { return {values_.data() + head_, values_.size() - head_}; }

  // Column formats and statistics texts (the type rule is applied first by each format).
  // "A<w+2>", "F<w+1>.<p>" or "I<w+1>"; "" with no counts.
  std::string GetFortranFormat();
  // "%<w+1>d", "%<w+1>.<p>f" or " %-<w+1>s".
  std::string GetPrintfFormat();
  // "-" and nines matching the format ("-999999.99", "-9999"); "" for text or no counts.
  std::string GetNullPattern();
  // The ASEG-GDF definition line "DEFN <number> ST=RECD,RT=;<name>:<format>[:<null>][,<extra>],NAME=<name>".
  // A given format replaces the one from the statistics; a text format ("A9") has no null.
  // A given null pattern (nullPattern not null) replaces the statistics' one too.
  std::string DefnLine(int number, std::string_view columnName, std::string_view extra,
                       std::string_view format = {}, const std::string* nullPattern = nullptr);
  // Statistic index (StatIndex) as text in the column's own format; "unknown!" above 17.
  std::string StatText(unsigned index);
  // A value of the column written as StatText writes its minimum and maximum.
  std::string ExtremeText(double value);
  // Lines "%-9s: %12s" of name and StatText, statistics 0..10, or 0..17 when all is set.
  std::vector<std::string> StatsReport(bool all);

 private:
  struct PrintfSpec;
  void ApplyTypeRule();
  // AddText after the trim, with the plain-number reading of the trimmed text.
  void AddClassified(std::string_view trimmed, bool plainNumber, bool hasDot, std::size_t plainDot,
                     double plainValue);
  PrintfSpec ColumnSpec();
  // value in the column's own format for a float column, "%.3f" otherwise; whole numbers for an
  // integer column when wholeForIntegers. A text that would spell more digits than the value
  // holds gives way to the value's shortest text that reads back as it (columnValue: a value of
  // the column itself) or to its 15 significant digits (a figure computed from the values).
  std::string ColumnText(const PrintfSpec& spec, double value, bool wholeForIntegers, bool columnValue) const;
  template <typename T>
  std::size_t AddValuesOf(std::span<const T> values, bool checkNull);

  // Keeps a value: in values_, or for a part made by Parts in its place in the whole's store.
  void Keep(double v) {
    if (store_) {
      store_[stored_++] = v;
    } else {
      values_.push_back(v);
    }
  }

  std::vector<double, ParallelFillAllocator<double>> values_;
  std::size_t head_ = 0;     // values before head_ have slid out of the window
  double* store_ = nullptr;  // a part's place in the store of the calculator it is part of
  std::size_t stored_ = 0;
  double sd_ = 0;
  double mean_ = 0;
  double median_ = 0;
  double cv_ = 0;
  double min_ = 1e32;
  double max_ = -1e32;
  double codeMin_ = 1e32;  // the character codes of the text cells
  double codeMax_ = -1e32;
  double sum_ = 0;
  int outliers_ = 0;
  int nulls_ = 0;
  double k_;
  double sumSquares_ = 0;
  bool computed_ = false;
  bool medianKnown_ = false;  // median_ belongs to the values of the last Calculate
  int width_ = 0;
  int precision_ = 0;
  int integerWidth_ = 0;  // the longest integer part of a number as printed, sign included
  int floats_ = 0;
  int ints_ = 0;
  int strings_ = 0;
  int type_ = kTypeFloat;
};

// Covariance and correlation of two columns through two calculators with k = 12.
class StatsProcessor {
 public:
  StatsProcessor();

  // Sets both calculators' null value.
  void SetNullValue(double value);
  // Takes the pair only when both members are inside -1e30..1e30 and neither is its
  // calculator's null value nor DUMMY.
  void AddPair(double x, double y);
  // Both texts read as numbers (DUMMY when not), then AddPair.
  void AddPairText(std::string_view x, std::string_view y);
  // Sum of (x - mean x)(y - mean y) over n; 0 when there are no pairs.
  double Covariance();
  // The same sum over n - 1, divided by sd x * sd y; NaN (undefined) when either sd is 0 or
  // there are fewer than two pairs.
  double Correlation();
  // Correlation as "%6.4f"; kUndefinedCorrelation when it is undefined.
  std::string CorrelationText();
  static constexpr const char* kUndefinedCorrelation = "n/a";

  StatsCalculator& X() { return *x_; }
  StatsCalculator& Y() { return *y_; }
  double SumOfProducts() const { return sumOfProducts_; }
  int PairCount() const { return pairCount_; }

 private:
  double DeviationProducts();

  std::unique_ptr<StatsCalculator> x_;
  std::unique_ptr<StatsCalculator> y_;
  double sumOfProducts_ = 0;
  int pairCount_ = 0;
};

// Sorts values ascending in place and returns their median (the middle value, or the mean of
// the two middle values); 0 for an empty array.
float Median(std::span<float> values);

}  // namespace tessaro
