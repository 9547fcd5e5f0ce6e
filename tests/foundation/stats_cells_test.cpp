// What a column's cells count as: numbers are its values, and only numbers; text cells, blanks
// and nulls are counted, never summed (texts apart from the missing values), and blanks and
// nulls never decide the column's type.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "foundation/constants.h"
#include "foundation/field_type.h"
#include "foundation/stats.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// The loaded table's own null value for delimited text.
constexpr double kTableNull = static_cast<float>(-99999.99);

StatsCalculator FromTexts(const std::vector<std::string>& texts, double k = -1.0) {
  StatsCalculator stats(k);
  stats.nullValue = kTableNull;
  for (const std::string& text : texts) stats.AddText(text);
  stats.EnsureCalculated();
  return stats;
}

// Statistics of the number cells alone, in long double, the median from a sorted copy.
struct Reference {
  int count = 0;
  long double sum = 0;
  long double mean = 0;
  long double sd = 0;
  double median = 0, min = 0, max = 0;
};

Reference ReferenceOf(std::vector<double> values) {
  Reference r;
  r.count = static_cast<int>(values.size());
  if (values.empty()) return r;
  for (const double v : values) r.sum += v;
  r.mean = r.sum / r.count;
  long double squares = 0;
  for (const double v : values) squares += (v - r.mean) * (v - r.mean);
  r.sd = r.count > 1 ? std::sqrt(squares / (r.count - 1)) : 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  r.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
  r.min = values.front();
  r.max = values.back();
  return r;
}

struct CellsCase {
  const char* label;
  std::vector<std::string> texts;
  std::vector<double> numbers;  // the column's values: its number cells, nulls excluded
  int nulls, strings;
  int type;
};

TEST(StatsCells, TextCellsAreCountedButNeverSummed) {
  const CellsCase cases[] = {
      {"assay with text cells", {"0.25", "0.31", "N/A", "*", "-", ""}, {0.25, 0.31}, 1, 3, kTypeString},
      {"below detection", {"12", "<0.01", "7", ">1000", "ND"}, {12, 7}, 0, 3, kTypeString},
      {"text only: a remark column",
       {"fresh rock", "weathered", "", "clay", "no sample", "quartz vein", "-99999"},
       {},
       2,
       5,
       kTypeString},
      {"hexadecimal and words are no numbers", {"$ff", "0x1F", "nan", "inf", "1.5"}, {1.5}, 0, 4, kTypeString},
      {"a number beyond the kept range stays text", {"1e30", "4.5"}, {4.5}, 0, 1, kTypeString},
  };
  for (const CellsCase& c : cases) {
    SCOPED_TRACE(c.label);
    StatsCalculator stats = FromTexts(c.texts, 3.0);
    const Reference r = ReferenceOf(c.numbers);
    EXPECT_EQ(stats.GetCount(), r.count);
    EXPECT_EQ(stats.GetNulls(), c.nulls);
    EXPECT_EQ(stats.GetStrings(), c.strings);
    EXPECT_EQ(stats.GetType(), c.type);
    EXPECT_NEAR(stats.GetSum(), static_cast<double>(r.sum), 1e-12);
    EXPECT_NEAR(stats.GetMean(), static_cast<double>(r.mean), 1e-12);
    if (r.count > 0) {
      EXPECT_EQ(stats.GetMin(), r.min);
      EXPECT_EQ(stats.GetMax(), r.max);
      EXPECT_EQ(stats.GetMedian(), r.median);
    }
    // Every cell is a value, a null or a text, and the page's rows say which.
    EXPECT_EQ(stats.StatText(kStatNulls), std::to_string(c.nulls));
    EXPECT_EQ(stats.StatText(kStatStrings), std::to_string(c.strings));
    EXPECT_EQ(std::stoi(stats.StatText(kStatTotal)), static_cast<int>(c.texts.size()));
  }
}

TEST(StatsCells, TheAssayColumnShowsTheFiguresOfItsTwoNumbers) {
  StatsCalculator stats = FromTexts({"0.25", "0.31", "N/A", "*", "-"});
  EXPECT_EQ(stats.StatText(kStatMax), "0.310");
  EXPECT_EQ(stats.StatText(kStatMin), "0.250");
  EXPECT_EQ(stats.StatText(kStatMean), "0.280");
  EXPECT_EQ(stats.StatText(kStatCount), "2");
  EXPECT_EQ(stats.StatText(kStatNulls), "0");
  EXPECT_EQ(stats.StatText(kStatStrings), "3");
}

TEST(StatsCells, AColumnOfTextShowsItsCountsOnly) {
  StatsCalculator stats = FromTexts({"fresh rock", "weathered", "", "clay", "no sample", "quartz vein"});
  for (unsigned index = kStatSum; index <= kStatRange; ++index)
    EXPECT_EQ(stats.StatText(index), "") << StatNames[index];
  EXPECT_EQ(stats.StatText(kStatCount), "0");
  EXPECT_EQ(stats.StatText(kStatNulls), "1");
  EXPECT_EQ(stats.StatText(kStatTotal), "6");
  EXPECT_EQ(stats.StatText(kStatStrings), "5");
  EXPECT_EQ(stats.StatText(kStatType), "STRING");
  // The colour scale still spans the texts' character codes, as the cells are coloured by them.
  EXPECT_LT(stats.GetColourMin(), stats.GetColourMax());
  EXPECT_GT(stats.GetColourMin(), 0);
}

struct TypeCase {
  const char* label;
  std::vector<std::string> texts;
  int type;
  int fieldType;
  const char* defn;  // the DEFN line of the column as column 1 named MAG
};

TEST(StatsCells, BlanksAndNullsDoNotDecideTheType) {
  const TypeCase cases[] = {
      {"nulls among reals", {"58012.25", "-99999", "58013.5", "-99999"}, kTypeFloat, kFieldDecimal,
       "DEFN 1 ST=RECD,RT=;MAG:F9.2:-99999.99,NAME=MAG"},
      {"the table's null among reals", {"1.5", "-99999.99", "2.25"}, kTypeFloat, kFieldDecimal,
       "DEFN 1 ST=RECD,RT=;MAG:F10.2:-999999.99,NAME=MAG"},  // a null text is as wide as it is
      {"blanks among reals", {"12.5", "", "  ", "13.75"}, kTypeFloat, kFieldDecimal,
       "DEFN 1 ST=RECD,RT=;MAG:F6.2:-99.99,NAME=MAG"},
      {"nulls and blanks among integers", {"12", "", "-99999", "-99999.0", "7"}, kTypeInteger, kFieldInteger,
       "DEFN 1 ST=RECD,RT=;MAG:I9:-99999999,NAME=MAG"},
      {"exponent forms are numbers", {"1e5", "2.5E-3", "-3E+2"}, kTypeFloat, kFieldDecimal,
       "DEFN 1 ST=RECD,RT=;MAG:F11.4:-99999.9999,NAME=MAG"},  // 100000.0000 and 0.0025 fit
      {"integers beyond 32 bits are numbers", {"2147483648", "12"}, kTypeFloat, kFieldDecimal,
       "DEFN 1 ST=RECD,RT=;MAG:F12.1:-999999999.9,NAME=MAG"},
      {"one text makes it text", {"12.5", "", "-99999", "N/A"}, kTypeString, kFieldChar,
       "DEFN 1 ST=RECD,RT=;MAG:A8,NAME=MAG"},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.label);
    StatsCalculator stats = FromTexts(c.texts);
    stats.name = "MAG";
    EXPECT_EQ(stats.GetType(), c.type);
    EXPECT_EQ(FieldTypeFromStats(stats).typeCode, c.fieldType);
    EXPECT_EQ(stats.DefnLine(1, "MAG", ""), c.defn);
  }
}

TEST(StatsCells, TinyValuesKeepTheirSpread) {
  struct SpreadCase {
    const char* label;
    std::vector<double> values;
    double k;
    double sd;  // numpy's std(ddof=1)
    int outliers;
  };
  const SpreadCase cases[] = {
      {"TEM channel", {1.9e-9, 2.9e-9, 3.3e-9, 5.4e-9, 4.0e-9}, 3, 1.3057564857200597e-09, 0},
      {"susceptibility in SI", {1.2e-5, 1.5e-5, 1.1e-5, 1.9e-5}, -1, 3.5939764421413043e-06, 0},
      {"a range under 0.0001", {5, 5.00005, 5.00009}, 3, 4.509249752829456e-05, 0},
      {"an outlier among tiny values",
       {1e-9, 1.1e-9, 0.9e-9, 1e-9, 1.05e-9, 0.95e-9, 1e-9, 1.1e-9, 0.9e-9, 1e-9, 1.02e-9, 0.98e-9, 9e-9},
       3,
       6.452624554114676e-11,
       1},
      {"all equal", {2e-9, 2e-9, 2e-9}, 3, 0, 0},
  };
  for (const SpreadCase& c : cases) {
    SCOPED_TRACE(c.label);
    StatsCalculator stats(c.k);
    for (const double v : c.values) stats.AddValue(v, true);
    EXPECT_NEAR(stats.GetSd(), c.sd, c.sd * 1e-9);
    EXPECT_EQ(stats.GetOutliers(), c.outliers);
    if (c.sd > 0) {
      EXPECT_NEAR(stats.GetCv(), stats.GetSd() / stats.GetMean() * 100, 1e-9);
    }
  }
  StatsCalculator tem(3);
  for (const double v : {1.9e-9, 2.9e-9, 3.3e-9, 5.4e-9, 4.0e-9}) tem.AddValue(v, true);
  EXPECT_NEAR(tem.GetCv(), 37.30732816343028, 1e-9);
}

TEST(StatsCells, ACorrelationWithoutSpreadIsUndefined) {
  struct PairCase {
    const char* label;
    std::vector<double> x, y;
    const char* text;
  };
  const PairCase cases[] = {
      {"two TEM channels", {1.9e-9, 2.9e-9, 3.3e-9, 5.4e-9, 4.0e-9}, {2.3e-9, 2.6e-9, 4.1e-9, 3.9e-9, 3.0e-9}, "0.6891"},
      {"a constant column", {1, 2, 3}, {5, 5, 5}, "n/a"},
      {"one pair", {1}, {2}, "n/a"},
      {"no pairs", {}, {}, "n/a"},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.label);
    StatsProcessor pairs;
    for (std::size_t i = 0; i < c.x.size(); ++i) pairs.AddPair(c.x[i], c.y[i]);
    EXPECT_EQ(pairs.CorrelationText(), c.text);
    if (std::string(c.text) == "n/a") {
      EXPECT_TRUE(std::isnan(pairs.Correlation()));
    }
  }
}

// Generated columns of numbers of every magnitude and form, blanks, nulls and text tokens: the
// figures are those of the number cells alone, and a column whose every other cell is a number
// is numeric.
TEST(StatsCells, GeneratedColumnsMatchAReferenceOverTheirNumbersAlone) {
  const char* const tokens[] = {"N/A", "*", "-", "<0.01"};
  const char* const nulls[] = {"-99999", "-99999.0", "-99999.99", "-9.9999e4"};
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 random(seed);
    const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const bool withTokens = seed % 3 == 0;
    const int cells = 1 + pick(400);
    // Some columns keep to one magnitude, others span all of them.
    const double lowPower = seed % 4 == 0 ? -12 : uniform(-12, 9);
    const double highPower = seed % 4 == 0 ? 9 : std::min(9.0, lowPower + uniform(0, 3));
    std::vector<std::string> texts;
    std::vector<double> numbers;
    int tokenCount = 0;
    bool integersOnly = true;
    for (int i = 0; i < cells; ++i) {
      const int kind = pick(20);
      if (kind == 0) {
        texts.push_back(pick(2) ? "" : "   ");
      } else if (kind == 1) {
        texts.push_back(nulls[pick(4)]);
      } else if (kind == 2 && withTokens) {
        texts.push_back(tokens[pick(4)]);
        ++tokenCount;
      } else {
        const double magnitude = std::pow(10.0, uniform(lowPower, highPower));
        const double value = pick(3) == 0 ? -magnitude : magnitude;
        char text[64];
        switch (pick(5)) {
          case 0: std::snprintf(text, sizeof text, "%.*f", pick(16), value); break;
          case 1: std::snprintf(text, sizeof text, "%.*e", pick(10), value); break;
          case 2: std::snprintf(text, sizeof text, "%.*E", pick(10), value); break;
          case 3: std::snprintf(text, sizeof text, "%.17g", value); break;
          default: std::snprintf(text, sizeof text, "%.0f", std::trunc(value)); break;
        }
        const double read = std::strtod(text, nullptr);
        const bool integer = std::string(text).find_first_of(".eE") == std::string::npos;
        // A number that lands on the null value is a null, whatever its form.
        if (static_cast<float>(read) == DUMMY || static_cast<float>(read) == static_cast<float>(kTableNull)) continue;
        integersOnly = integersOnly && integer;
        texts.push_back(text);
        numbers.push_back(read);
      }
    }
    SCOPED_TRACE("seed " + std::to_string(seed));
    StatsCalculator stats = FromTexts(texts);
    const Reference r = ReferenceOf(numbers);
    ASSERT_EQ(stats.GetCount(), r.count);
    EXPECT_EQ(stats.GetNulls() + stats.GetCount() + stats.GetStrings(), static_cast<int>(texts.size()));
    EXPECT_EQ(stats.GetStrings(), tokenCount);
    long double magnitudeSum = 0;
    for (const double v : numbers) magnitudeSum += std::fabs(v);
    const double sumTolerance = static_cast<double>(magnitudeSum) * 1e-13;
    EXPECT_NEAR(stats.GetSum(), static_cast<double>(r.sum), sumTolerance);
    if (r.count > 0) {
      EXPECT_NEAR(stats.GetMean(), static_cast<double>(r.mean), sumTolerance / r.count);
      EXPECT_NEAR(stats.GetSd(), static_cast<double>(r.sd), static_cast<double>(r.sd) * 1e-9 + sumTolerance / r.count);
      EXPECT_EQ(stats.GetMin(), r.min);
      EXPECT_EQ(stats.GetMax(), r.max);
      EXPECT_EQ(stats.GetMedian(), r.median);
    }
    if (tokenCount > 0) {
      EXPECT_EQ(stats.GetType(), kTypeString);
    } else if (r.count > 0) {
      EXPECT_EQ(stats.GetType(), integersOnly ? kTypeInteger : kTypeFloat);
      EXPECT_NE(FieldTypeFromStats(stats).typeCode, kFieldChar);
    }
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
