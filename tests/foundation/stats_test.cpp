#include "foundation/stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/parallel_blocks.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

StatsCalculator FromValues(const std::vector<double>& values, double k) {
  StatsCalculator stats(k);
  for (double v : values) stats.AddValue(v, true);
  return stats;
}

struct RejectionCase {
  const char* label;
  std::vector<double> values;
  double k;
  double mean;
  double sd;
  int outliers;
  double cv;
};

TEST(StatsCalculator, KSigmaRejection) {
  const RejectionCase cases[] = {
      {"one far value at k 3", {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 1000}, 3, 10, 0, 1, 0},
      {"two passes at k 1", {1, 2, 3, 4, 100}, 1, 2.5, std::sqrt(0.5), 3, std::sqrt(0.5) / 2.5 * 100},
      {"nothing rejected at k 3", {1, 2, 3, 4, 100}, 3, 22, 43.617656975128, 0, 198.262077159672},
      {"rejection off", {1, 2, 3, 4, 100}, -1, 22, 43.617656975128, 0, 198.262077159672},
      {"k 0 keeps the value equal to the mean", {1, 2, 3}, 0, 2, 0, 2, 0},
      {"k 0 keeping nothing leaves the plain mean", {1, 2, 4}, 0, 7.0 / 3, 0, 3, 0},
      {"a range within 0.0001 keeps its sd", {5, 5.00005, 5.00009}, 3, 15.00014 / 3, 4.509249752829456e-05, 0,
       0.0009018415333782463},
      {"one value", {-7.5}, 3, -7.5, 0, 0, 0},
      {"no values: cv undefined", {}, 3, 0, 0, 0, std::nan("")},
      // Longitudes and altitude differences spread as much as positive values do.
      {"negative mean: cv of its size", {-1, -2, -3}, 3, -2, 1, 0, 50},
      {"mean 0: cv undefined", {-1, 0, 1}, 3, 0, 1, 0, std::nan("")},
  };
  for (const RejectionCase& c : cases) {
    SCOPED_TRACE(c.label);
    StatsCalculator stats = FromValues(c.values, c.k);
    EXPECT_NEAR(stats.GetMean(), c.mean, 1e-9);
    EXPECT_NEAR(stats.GetSd(), c.sd, 1e-9);
    EXPECT_EQ(stats.GetOutliers(), c.outliers);
    if (std::isnan(c.cv)) {
      EXPECT_TRUE(std::isnan(stats.GetCv())) << stats.GetCv();
    } else {
      EXPECT_NEAR(stats.GetCv(), c.cv, 1e-9);
    }
    EXPECT_TRUE(stats.IsComputed());
  }
}

TEST(StatsCalculator, OutlierColumnFromTexts) {
  StatsCalculator stats(3);
  for (int i = 0; i < 10; ++i) stats.AddText("10");
  stats.AddText("1000");
  EXPECT_EQ(stats.GetCount(), 11);
  EXPECT_DOUBLE_EQ(stats.GetSum(), 1100);
  EXPECT_DOUBLE_EQ(stats.GetSumSquares(), 1001000);
  EXPECT_DOUBLE_EQ(stats.GetMean(), 10);
  EXPECT_EQ(stats.GetOutliers(), 1);
  EXPECT_DOUBLE_EQ(stats.GetMedian(), 10);
  EXPECT_DOUBLE_EQ(stats.GetMin(), 10);
  EXPECT_DOUBLE_EQ(stats.GetMax(), 1000);
  EXPECT_EQ(stats.GetInts(), 11);
  EXPECT_EQ(stats.GetFloats(), 0);
  EXPECT_EQ(stats.GetType(), kTypeInteger);
}

TEST(StatsCalculator, AlternatingKeptSetStopsAfterALimitedNumberOfPasses) {
  // Odd passes keep 3.4 and 7.4 (mean 5.4), even passes keep all four (mean 5.425) for ever.
  StatsCalculator stats(0.89);
  for (double v : {3.0, 3.4, 7.4, 7.9}) stats.AddValue(v, true);
  stats.Calculate();
  EXPECT_TRUE(stats.IsComputed());
  EXPECT_NEAR(stats.GetMean(), 5.425, 1e-12);
  EXPECT_NEAR(stats.GetSd(), 2.58247297501187, 1e-12);
  EXPECT_EQ(stats.GetOutliers(), 0);
}

TEST(StatsCalculator, SmallSpreadOfLargeValuesKeepsItsSd) {
  // Eastings: the plain sum of squares minus sum^2/n cancels to noise, or a negative variance.
  StatsCalculator stats(-1);
  std::vector<double> values;
  for (int i = 0; i < 100000; ++i) values.push_back(6543210.0 + 0.001 * (i % 7));
  for (double v : values) stats.AddValue(v, true);
  double mean = 0;
  for (double v : values) mean += v;
  mean /= static_cast<double>(values.size());
  double squares = 0;
  for (double v : values) squares += (v - mean) * (v - mean);
  const double expected = std::sqrt(squares / static_cast<double>(values.size() - 1));
  EXPECT_FALSE(std::isnan(stats.GetSd()));
  EXPECT_NEAR(stats.GetSd(), expected, expected * 1e-6);
  EXPECT_NEAR(stats.GetMean(), mean, 1e-6);
}

struct TextCase {
  const char* text;
  int floats, ints, strings, nulls;
  int width, precision;
  std::vector<double> kept;
};

TEST(StatsCalculator, AddTextClassifies) {
  const TextCase cases[] = {
      {"12.50", 1, 0, 0, 0, 5, 2, {12.5}},
      {"7", 0, 1, 0, 0, 1, 1, {7}},
      {" 42 ", 0, 1, 0, 0, 2, 1, {42}},
      {"-3.", 1, 0, 0, 0, 3, 1, {-3}},
      {".", 1, 0, 0, 0, 1, 1, {0}},
      {"1.5E3", 1, 0, 0, 0, 5, 1, {1500}},  // digits after the point of an exponent form don't count
      {"1e5", 1, 0, 0, 0, 3, 1, {100000}},  // an exponent form is a real number
      {"", 0, 0, 0, 1, 0, 0, {}},           // empty: a null only, no say in the type
      {"abc", 0, 0, 1, 0, 3, 1, {}},        // no number: a text, not a null; nothing kept
      {"$ff", 0, 0, 1, 0, 3, 1, {}},        // hexadecimal is no number by the number rule
      {"2147483648", 1, 0, 0, 0, 10, 1, {2147483648.0}},  // beyond 32 bits: a real number
      {"-99999", 0, 0, 0, 1, 6, 1, {}},                   // the null value: a null only
      {"-99999.0", 0, 0, 0, 1, 8, 1, {}},
      {"1e30", 0, 0, 1, 0, 4, 1, {}},          // outside the kept range: kept as text
      {"\t3.25\r", 1, 0, 0, 0, 4, 2, {3.25}},  // padding is trimmed before reading the number
      {"+0012.125", 1, 0, 0, 0, 9, 3, {12.125}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    StatsCalculator stats(3);
    stats.AddText(c.text);
    EXPECT_EQ(stats.GetFloats(), c.floats);
    EXPECT_EQ(stats.GetInts(), c.ints);
    EXPECT_EQ(stats.GetStrings(), c.strings);
    EXPECT_EQ(stats.GetNulls(), c.nulls);
    EXPECT_EQ(stats.GetWidth(), c.width);
    EXPECT_EQ(stats.GetPrecision(), c.precision);
    const std::span<const double> kept = stats.Values();
    EXPECT_EQ(std::vector<double>(kept.begin(), kept.end()), c.kept);
  }
}

TEST(StatsCalculator, AddTextKeepsTheNumberTheConversionsRead) {
  // Plain decimal texts are read by a one-scan path; it must keep the very double the number
  // rule gives, for short and long mantissas alike.
  const char* texts[] = {"0.1",
                         "-0.3",
                         "6543210.12",
                         "123456789012345.678",
                         "0.0000000000000000000000012",
                         "9007199254740993",
                         "12345678901234567890123",
                         "-.5",
                         "+7.",
                         "1.7976931348623157"};
  for (const char* text : texts) {
    StatsCalculator stats(3);
    stats.AddText(text);
    ASSERT_EQ(stats.GetCount(), 1) << text;
    EXPECT_EQ(stats.Values()[0], ToDouble(text, DUMMY)) << text;
  }
}

TEST(StatsCalculator, AddTextCountsAgreeWithTheNumberAndIntegerRules) {
  const char* texts[] = {"-0",
                         "00012",
                         "-099999",
                         "2147483647",
                         "-2147483648",
                         "-2147483649",
                         "1.",
                         ".",
                         "-.",
                         "+",
                         "-",
                         "12.5.3",
                         "1-2",
                         " 3 ",
                         "0x1F",
                         "1e3",
                         "0000000000000000000000000000012",
                         "-99999.00",
                         "-99998.99"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    StatsCalculator stats(3);
    stats.AddText(text);
    const std::string_view trimmed = std::string_view(text).substr(std::string_view(text)[0] == ' ' ? 1 : 0);
    const std::string trimmedText(trimmed.substr(0, trimmed.find_last_not_of(' ') + 1));
    // A number by the number rule inside +-1e30 is a value unless it is the null value; a real
    // one when written with a point or an exponent or beyond 32 bits. Anything else is text.
    const double value = ToDouble(trimmedText, std::nan(""));
    const bool number = !std::isnan(value) && std::fabs(value) < 1e30;
    const bool null = number && IsNullValue(value);
    const bool real = trimmedText.find_first_of(".eE") != std::string::npos || (value < -2147483648.0 || value > 2147483647.0);
    EXPECT_EQ(stats.GetFloats(), number && !null && real ? 1 : 0);
    EXPECT_EQ(stats.GetInts(), number && !null && !real ? 1 : 0);
    EXPECT_EQ(stats.GetStrings(), number ? 0 : 1);
    ASSERT_EQ(stats.GetCount(), number && !null ? 1 : 0);
    if (stats.GetCount() == 1) {
      EXPECT_EQ(stats.Values()[0], value);
    }
  }
}

// The width a real column is written in holds its widest integer part, sign included, whichever
// order the values come in: "0.12345" sets five decimals, so the integer parts decide.
TEST(StatsCalculator, FormatWidthHoldsTheWidestIntegerPartInAnyOrder) {
  struct WidthCase {
    std::vector<std::string> texts;
    int width;
  };
  const WidthCase cases[] = {
      {{"0.12345", "1000.5"}, 9},
      {{"0.12345", "-1000.5"}, 10},
      {{"0.12345", "9999.5", "-999.5", "99.5"}, 9},
      {{"0.12345", "9999.5", "-9999.5"}, 10},
      {{"0.12345", "-9999.5", "99999.5"}, 10},
      {{"0.12345", "99999", "100000", "-5"}, 11},
      {{"0.12345", "-0.5", "9.5"}, 7},
  };
  for (const WidthCase& c : cases) {
    for (const bool reversed : {false, true}) {
      std::vector<std::string> texts = c.texts;
      if (reversed) std::reverse(texts.begin(), texts.end());
      StatsCalculator stats(-1.0);
      for (const std::string& text : texts) stats.AddText(text);
      stats.EnsureCalculated();
      EXPECT_EQ(stats.GetFormatWidth(), c.width) << texts.front() << " .. " << texts.back();
    }
  }
}

TEST(StatsCalculator, AddTextUsesTheOwnersNullValue) {
  StatsCalculator stats(3);
  stats.nullValue = -9999;
  stats.AddText("-9999");
  stats.AddText("-9999.0");
  stats.AddText("5");
  EXPECT_EQ(stats.GetInts(), 1);
  EXPECT_EQ(stats.GetFloats(), 0);
  EXPECT_EQ(stats.GetNulls(), 2);
  EXPECT_EQ(stats.GetCount(), 1);
}

TEST(StatsCalculator, AddValueRejectsOutOfRangeAndNulls) {
  StatsCalculator stats(3);
  stats.nullValue = -1;
  EXPECT_FALSE(stats.AddValue(1e30, true));
  EXPECT_FALSE(stats.AddValue(-1e30, false));
  EXPECT_FALSE(stats.AddValue(-1, true));
  EXPECT_FALSE(stats.AddValue(DUMMY, true));
  EXPECT_FALSE(stats.AddValue(std::nan(""), false));
  EXPECT_TRUE(stats.AddValue(-1, false));
  EXPECT_TRUE(stats.AddValue(DUMMY, false));
  EXPECT_EQ(stats.GetNulls(), 5);
  EXPECT_EQ(stats.GetFloats(), 2);
  EXPECT_EQ(stats.GetCount(), 2);
}

TEST(StatsCalculator, AddValuesKeepsWhatAddValueKeeps) {
  // Nulls, out-of-range values and NaN between ordinary ones, in both precisions and into parts.
  const std::vector<double> values = {1.5, -1, 1e30, 7, DUMMY, std::nan(""), -1e30, 2.25, -3, 1e29};
  for (const bool checkNull : {true, false}) {
    StatsCalculator one(3);
    one.nullValue = -1;
    for (const double v : values) one.AddValue(v, checkNull);
    const std::vector<double> expected(one.Values().begin(), one.Values().end());

    StatsCalculator bulk(3);
    bulk.nullValue = -1;
    EXPECT_EQ(bulk.AddValues(std::span<const double>(values).first(4), checkNull), checkNull ? 2u : 3u);
    bulk.AddValues(std::span<const double>(values).subspan(4), checkNull);
    EXPECT_EQ(std::vector<double>(bulk.Values().begin(), bulk.Values().end()), expected);
    EXPECT_EQ(bulk.GetNulls(), one.GetNulls());
    EXPECT_EQ(bulk.GetFloats(), one.GetFloats());

    const std::vector<float> floats(values.begin(), values.end());
    StatsCalculator joined(3);
    joined.nullValue = -1;
    const std::vector<std::size_t> room = {6, 6};
    std::vector<StatsCalculator> parts = joined.Parts(room);
    parts[0].AddValues(std::span<const float>(floats).first(5), checkNull);
    parts[1].AddValues(std::span<const float>(floats).subspan(5), checkNull);
    joined.JoinParts(parts);
    std::vector<double> expectedFloats;
    for (const float v : floats)
      if (v > -1e30 && v < 1e30 && (!checkNull || (v != -1 && v != DUMMY))) expectedFloats.push_back(v);
    EXPECT_EQ(std::vector<double>(joined.Values().begin(), joined.Values().end()), expectedFloats);
    EXPECT_EQ(joined.GetNulls() + joined.GetCount(), static_cast<int>(values.size()));
  }
}

// Every statistic of a calculator, as bits, so that equal means identical.
std::vector<std::uint64_t> StatisticBits(StatsCalculator& stats) {
  std::vector<std::uint64_t> bits;
  for (const double v : {stats.GetSum(), stats.GetSumSquares(), stats.GetMean(), stats.GetSd(), stats.GetCv(),
                         stats.GetMin(), stats.GetMax(), stats.GetMedian(), static_cast<double>(stats.GetOutliers())})
    bits.push_back(std::bit_cast<std::uint64_t>(v));
  return bits;
}

TEST(StatsCalculator, LongListsGiveTheSameStatisticsOnAnyNumberOfThreads) {
  // Eastings with a small spread and a few wild values, so that several rejection passes run
  // over many blocks.
  std::mt19937 random(11);
  std::normal_distribution<double> spread(0, 40);
  std::vector<double> values(40 * StatsCalculator::kBlockValues + 123);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = 512345.678 + spread(random) + (i % 5003 == 0 ? 9000.0 * static_cast<double>(i % 3) : 0.0);
  const auto statistics = [&](int threads) {
    SetWorkerThreads(threads);
    StatsCalculator stats(3);
    stats.AddValues(values, true);
    std::vector<std::uint64_t> bits = StatisticBits(stats);
    SetWorkerThreads(0);
    return bits;
  };
  const std::vector<std::uint64_t> single = statistics(1);
  EXPECT_EQ(statistics(8), single);
  EXPECT_EQ(statistics(3), single);
  StatsCalculator check(3);
  check.AddValues(values, true);
  EXPECT_GT(check.GetOutliers(), 0);
  EXPECT_NEAR(check.GetMean(), 512345.678, 1);
  EXPECT_NEAR(check.GetSd(), 40, 1);

  // A list that fits one block is summed value after value, as it always was.
  const std::vector<double> few(values.begin(), values.begin() + StatsCalculator::kBlockValues);
  StatsCalculator one(-1);
  one.AddValues(few, true);
  double sum = 0, squares = 0;
  for (const double v : few) {
    sum += v;
    squares += v * v;
  }
  EXPECT_EQ(std::bit_cast<std::uint64_t>(one.GetSum()), std::bit_cast<std::uint64_t>(sum));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(one.GetSumSquares()), std::bit_cast<std::uint64_t>(squares));
}

TEST(StatsCalculator, LongListMedianIsTheMiddleOfTheSortedValues) {
  std::mt19937 random(3);
  std::normal_distribution<double> normal(100, 15);
  const std::size_t n = 300001;
  std::vector<std::pair<const char*, std::vector<double>>> cases;
  std::vector<double> spread(n);
  for (double& v : spread) v = normal(random);
  cases.emplace_back("normal, odd", spread);
  cases.emplace_back("normal, even", std::vector<double>(spread.begin(), spread.end() - 1));
  std::vector<double> rising(n - 1);
  for (std::size_t i = 0; i < rising.size(); ++i) rising[i] = static_cast<double>(i / 3);
  cases.emplace_back("sorted with repeats", rising);
  std::vector<double> flat(n - 1, 5.0);
  for (std::size_t i = 0; i < flat.size(); i += 7) flat[i] = i % 2 ? 1.0 : 9.0;
  cases.emplace_back("mostly one value", flat);
  std::vector<double> halves(n - 1);
  for (std::size_t i = 0; i < halves.size(); ++i) halves[i] = i % 2 ? 2.0 + static_cast<double>(i) * 1e-6 : 1.0;
  cases.emplace_back("half of it one value", halves);
  for (const auto& [label, values] : cases) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t k = sorted.size() / 2;
    const double expected = sorted.size() % 2 ? sorted[k] : (sorted[k - 1] + sorted[k]) * 0.5;
    for (const bool reorders : {false, true}) {
      StatsCalculator stats(3);
      stats.medianReorders = reorders;
      stats.AddValues(values, false);
      EXPECT_EQ(stats.GetMedian(), expected) << label;
      if (!reorders) EXPECT_TRUE(std::equal(values.begin(), values.end(), stats.Values().begin())) << label;
    }
  }
}

TEST(StatsCalculator, MinMaxRefreshWithoutCalculating) {
  StatsCalculator stats(3);
  EXPECT_DOUBLE_EQ(stats.GetMin(), 1e32);
  EXPECT_DOUBLE_EQ(stats.GetMax(), -1e32);
  stats.AddValue(4, false);
  stats.AddValue(-2, false);
  double min = 0, max = 0;
  EXPECT_EQ(stats.GetMinMax(min, max), 2);
  EXPECT_DOUBLE_EQ(min, -2);
  EXPECT_DOUBLE_EQ(max, 4);
  EXPECT_DOUBLE_EQ(stats.Range(), 6);
  EXPECT_FALSE(stats.IsComputed());
  stats.AddValue(9, false);
  EXPECT_DOUBLE_EQ(stats.GetMax(), 9);
}

TEST(StatsCalculator, MedianKeepsOrderSoTheWindowStillSlides) {
  StatsCalculator odd(3);
  for (double v : {3.0, 1.0, 2.0}) odd.AddValue(v, false);
  EXPECT_DOUBLE_EQ(odd.GetMedian(), 2);
  EXPECT_EQ(std::vector<double>(odd.Values().begin(), odd.Values().end()), (std::vector<double>{3, 1, 2}));
  odd.SlideWindow(10);  // drops the oldest, 3
  EXPECT_EQ(std::vector<double>(odd.Values().begin(), odd.Values().end()), (std::vector<double>{1, 2, 10}));
  EXPECT_DOUBLE_EQ(odd.GetSum(), 13);

  StatsCalculator even(3);
  for (double v : {4.0, 1.0, 3.0, 2.0}) even.AddValue(v, false);
  EXPECT_DOUBLE_EQ(even.GetMedian(), 2.5);
  EXPECT_DOUBLE_EQ(StatsCalculator(3).GetMedian(), 0);
  even.SlideWindow(std::nan(""));           // a window slides in whatever it is given
  EXPECT_DOUBLE_EQ(even.GetMedian(), 2.5);  // 1, 2, 3 and the NaN last
}

// The median is kept once taken from calculated statistics; any change to the values after that
// must give the new median, whether or not the statistics are calculated again first.
TEST(StatsCalculator, MedianFollowsChangesAfterItWasTaken) {
  struct Change {
    const char* name;
    std::function<void(StatsCalculator&)> apply;
    double median;
  };
  const std::vector<Change> changes = {
      {"value", [](StatsCalculator& s) { s.AddValue(100, false); }, 2.5},
      {"text", [](StatsCalculator& s) { s.AddText("-7"); }, 1.5},
      {"window", [](StatsCalculator& s) { s.SlideWindow(50); }, 3},
      {"cleared", [](StatsCalculator& s) { s.Clear(); s.AddValue(8, false); }, 8},
      {"strings", [](StatsCalculator& s) { s.AddStrings(std::vector<std::string>{"5", "6"}, 0, -1); }, 5.5},
  };
  for (const Change& change : changes) {
    for (const bool recalculate : {false, true}) {
      StatsCalculator stats(-1);
      for (double v : {1.0, 3.0, 2.0}) stats.AddValue(v, false);
      stats.Calculate();
      ASSERT_DOUBLE_EQ(stats.GetMedian(), 2) << change.name;
      change.apply(stats);
      if (recalculate) stats.Calculate();
      EXPECT_DOUBLE_EQ(stats.GetMedian(), change.median) << change.name << " " << recalculate;
    }
  }
}

TEST(StatsCalculator, LongSlidingWindowKeepsItsLength) {
  StatsCalculator window(-1);
  for (int i = 0; i < 5; ++i) window.AddValue(i, false);
  for (int i = 5; i < 10000; ++i) {
    window.SlideWindow(i);
    ASSERT_EQ(window.GetCount(), 5);
  }
  EXPECT_DOUBLE_EQ(window.GetMean(), 9997);
  EXPECT_DOUBLE_EQ(window.Values().front(), 9995);
  EXPECT_EQ(window.GetFloats(), 5);
}

TEST(StatsCalculator, AddStringsTakesARangeAndKeepsCounters) {
  const std::vector<std::string> column = {"Depth", "1", "2", "3", "x"};
  StatsCalculator stats(3);
  stats.AddStrings(column, 1, 4);
  EXPECT_EQ(stats.GetCount(), 3);
  EXPECT_EQ(stats.GetInts(), 3);
  EXPECT_DOUBLE_EQ(stats.GetMean(), 2);
  stats.AddStrings(column, 1, -1);
  EXPECT_EQ(stats.GetCount(), 3);
  EXPECT_EQ(stats.GetInts(), 6);
  EXPECT_EQ(stats.GetStrings(), 1);
}

TEST(StatsProcessor, CovarianceAndCorrelation) {
  StatsProcessor pairs;
  pairs.AddPairText("1", "2");
  pairs.AddPairText("2", "4");
  pairs.AddPairText("3", "6");
  pairs.AddPair(DUMMY, 8);
  pairs.AddPairText("4", "x");
  pairs.AddPair(4, 1e30);
  EXPECT_EQ(pairs.PairCount(), 3);
  EXPECT_DOUBLE_EQ(pairs.SumOfProducts(), 28);
  EXPECT_NEAR(pairs.Covariance(), 4.0 / 3, 1e-12);
  EXPECT_NEAR(pairs.Correlation(), 1, 1e-12);
  EXPECT_EQ(pairs.CorrelationText(), "1.0000");

  StatsProcessor negative;
  for (double x : {1.0, 2.0, 3.0, 4.0}) negative.AddPair(x, 10 - 2 * x);
  EXPECT_EQ(negative.CorrelationText(), "-1.0000");

  StatsProcessor flat;
  flat.SetNullValue(0);
  flat.AddPair(1, 5);
  flat.AddPair(2, 5);
  flat.AddPair(3, 0);  // the null value
  EXPECT_EQ(flat.PairCount(), 2);
  EXPECT_TRUE(std::isnan(flat.Correlation()));
  EXPECT_EQ(flat.CorrelationText(), "n/a");
  EXPECT_DOUBLE_EQ(StatsProcessor().Covariance(), 0);
}

TEST(Median, SortsInPlace) {
  std::vector<float> odd = {5, 3, 1, 4, 2};
  EXPECT_FLOAT_EQ(Median(odd), 3);
  EXPECT_EQ(odd, (std::vector<float>{1, 2, 3, 4, 5}));
  std::vector<float> even = {4, 1, 3, 2};
  EXPECT_FLOAT_EQ(Median(even), 2.5f);
  EXPECT_FLOAT_EQ(Median({}), 0);
  std::vector<float> withNaN = {std::nanf(""), 2, 1, std::nanf(""), 3};
  EXPECT_FLOAT_EQ(Median(withNaN), 3);  // NaN sorts last
  EXPECT_TRUE(std::isnan(withNaN.back()));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
