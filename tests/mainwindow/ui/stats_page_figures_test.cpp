// The figures of the Stats page as a user reads them: each at the precision its values hold,
// cv as the spread against the size of the mean, blanks and texts counted apart, and the null
// an ASEG-GDF definition declares for a field left out of that field's statistics, histogram
// and plots, as the table's own null is.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QString>
#include <string>

#include "foundation/conversions.h"
#include "mainwindow/main_form.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class StatsPageFiguresTest : public testing::Test, protected test::ShownMainForm {
 protected:
  // The text of a statistic (a row label: "min", "cv", ...) under the column headed name, as
  // the Stats page shows it, without the blanks that align it; "<none>" when there is no such cell.
  std::string Shown(const tessaro::StringGrid& grid, const std::string& statistic, const std::string& name) const {
    for (int c = 1; c < grid.ColCount(); ++c) {
      if (grid.Cell(c, 0) != name) continue;
      for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cell(0, r) == statistic) return QString::fromStdString(grid.Cell(c, r)).trimmed().toStdString();
    }
    return "<none>";
  }
  std::string Stat(const std::string& statistic, const std::string& name) const {
    return Shown(*form_.StringGridStats, statistic, name);
  }
};

struct FigureCase {
  const char* column;
  const char* statistic;
  const char* shown;
  const char* why;
};

// Columns with what real survey tables hold: an exponent column whose smallest value asks 24
// decimals, long decimals beside a -9999.99, altitude differences (a negative mean), values
// about 0, and a text column with blanks.
TEST_F(StatsPageFiguresTest, EachFigureIsShownAtThePrecisionItsValuesHold) {
  Open(folder_.Write("figures.csv",
                     "Id,Cond,Diurnal,DeltaAlt,Flat,Hole\n"
                     "1,-9.99999e+03,-9999.99,-2.0,-1.5,DH1\n"
                     "2,-5.076842e+04,-15.8048103049649,-4.0,0.0,\n"
                     "3,3.002574e-18,0.0123456789012345,-6.0,1.5,DH2\n"
                     "4,,,,,\n"));
  ClickPage("Stats");
  const FigureCase cases[] = {
      {"Cond", "min", "-50768.42", "a value of the column reads as its own text"},
      {"Cond", "max", "0.000000000000000003002574", "the column's own decimals: all of it is the value"},
      {"Cond", "mean", "-20256.1366666667", "a computed figure at 15 digits, no binary rounding"},
      {"Cond", "nulls", "1", "the blank"},
      {"Diurnal", "min", "-9999.99", "not -9999.9899999999997817"},
      {"Diurnal", "max", "0.0123456789012345", "sixteen decimals the value holds"},
      {"Diurnal", "median", "-15.8048103049649", "the middle value as written"},
      {"DeltaAlt", "mean", "-4.0", "a column of plain decimals keeps its own format"},
      {"DeltaAlt", "sd", "2.0", ""},
      {"DeltaAlt", "cv", "50.0", "|sd / mean|, not 0 for a negative mean"},
      {"Flat", "cv", "", "a mean of 0 leaves cv blank"},
      {"Flat", "sd", "1.5", ""},
      {"Hole", "nulls", "2", "the blanks alone"},
      {"Hole", "strings", "2", "the texts under their own name"},
      {"Hole", "total", "4", "every cell once"},
      {"Hole", "count", "0", ""},
  };
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.statistic + ": " + c.why);
    EXPECT_EQ(Stat(c.statistic, c.column), c.shown);
  }
}

// A real VTEM waveform (ASEG-GDF) with one record of field nulls: Time declares NULL=-999.9999
// and Tx_Current NULL=-99999.99999, neither the table's null value. The record is left out of
// those fields' statistics, of the histogram and of the XY plot, as the table's null would be.
TEST_F(StatsPageFiguresTest, AFieldsDeclaredNullIsLeftOutAsTheTablesNullIs) {
  Open(test::TestDataPath("aseg-gdf/GA1286_Waveforms.dat"));
  ASSERT_EQ(form_.CurrentTable->columnCount, 5);
  ClickPage("Stats");
  EXPECT_EQ(Stat("min", "Tx_Current"), "-187.45200");
  EXPECT_EQ(Stat("count", "Tx_Current"), "23039");
  EXPECT_EQ(Stat("nulls", "Tx_Current"), "1");
  EXPECT_EQ(Stat("min", "Time"), "0.0000");
  EXPECT_EQ(Stat("mean", "Time"), "29.9987");
  EXPECT_EQ(Stat("nulls", "Flight"), "0");  // its NULL=-9999 never occurs
  // The receiver voltage swings about 0: its mean is 0 at its five decimals, and a cv of that
  // means nothing. Time's cv is its spread against its mean.
  EXPECT_EQ(Stat("mean", "Rx_Voltage"), "-0.00000");
  EXPECT_EQ(Stat("cv", "Rx_Voltage"), "");
  EXPECT_EQ(Stat("cv", "Time"), "57.7363");

  // The histogram of Tx_Current spans its values alone and counts each record but the null one.
  ClickPage("Histogram");
  QListWidget& list = *form_.ListBoxHistogram;
  const QListWidgetItem* item = list.findItems("Tx_Current", Qt::MatchExactly).value(0);
  ASSERT_NE(item, nullptr);
  harness_.Click(list.viewport()->mapTo(&form_, list.visualItemRect(item).center()));
  double counted = 0;
  for (int i = 0; i < form_.Series5->Count(); ++i) counted += form_.Series5->Y(i);
  EXPECT_EQ(counted, 23039);
  EXPECT_EQ(Shown(*form_.StringGridHistogramStats, "min", "Tx_Current"), "-187.45200");
  EXPECT_EQ(ToDouble(form_.LabeledEditHistMin->text().trimmed().toStdString(), 0), -187.452);

  // Time against Tx_Current, coloured by Tx_Current: the null record is no point.
  ClickPage("CSV DATA");
  ASSERT_TRUE(ChooseCellPopupItem(*form_.StringGrid, 3, 2, "Set X column"));
  ASSERT_TRUE(ChooseCellPopupItem(*form_.StringGrid, 4, 2, "Set Y column"));
  ASSERT_TRUE(ChooseCellPopupItem(*form_.StringGrid, 4, 2, "Set Colour Column"));
  ClickPage("XY PLOT");
  EXPECT_EQ(form_.Series1->Count(), 23039);
  EXPECT_EQ(ToDouble(form_.EditColMinVal->text().trimmed().toStdString(), 0), -187.452);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
