// The eU3O8 grade against the published dead-time correction, the page's refresh rules and the
// calibration text.

#include "tools/gamma_grade.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/conversions.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// grade = KF * N / (1 - N * DT) * HSCorrF * RodCorrF * DensityCorrF, worked out here in double
// from the calibration's own numbers.
double PublishedGrade(double n) {
  const double hs = 0.1647 * std::log(77.0) + 0.2376;
  const double rod = 0.0382 * 7.65 + 0.9941;
  return 4.749e-05 * n / (1 - n * 1.575e-05) * hs * rod * 1.16;
}

TEST(GammaGrade, DefaultsMatchThePublishedCorrection) {
  GammaPage page;
  page.UpdateGammaFormula();
  EXPECT_EQ(page.texts[kHSCorrFactor], "0.95302");
  EXPECT_EQ(page.texts[kRodCorrFactor], "1.28633");
  EXPECT_EQ(FloatText(0.1647 * std::log(77.0) + 0.2376, 7, 5), "0.95302");
  EXPECT_EQ(FloatText(0.0382 * 7.65 + 0.9941, 7, 5), "1.28633");
  const struct {
    float counts;
    const char* text;
  } cases[] = {{300, " 0.020"}, {1000, " 0.069"}, {10000, " 0.802"}, {50000, "15.890"}, {60881, "99.977"}};
  for (const auto& c : cases) {
    EXPECT_EQ(GradeText(page.Grade(c.counts)), c.text) << c.counts;
    EXPECT_EQ(FloatText(PublishedGrade(c.counts), 6, 3), c.text) << c.counts;
  }
  // The correction passes 100 % before it diverges; from 1 / DT on it is not computed at all.
  EXPECT_GT(PublishedGrade(60882), 100.0);
  EXPECT_EQ(GradeText(page.Grade(60882)), "100.000");
  for (const float counts : {63492.06f, 63492.07f, 1e6f, 1e30f})
    EXPECT_EQ(page.Grade(counts), 100.0f) << counts;
  EXPECT_EQ(page.gammaGrade, " 0.020");
}

TEST(GammaGrade, NullInputsAndZeroDeadTime) {
  GammaPage page;
  EXPECT_EQ(page.Grade(-99999.0f), 0.0f);
  for (const int p : {kKFactor, kDeadTime, kDensityCorrFactor}) {
    GammaPage broken;
    broken.texts[p] = p == kDensityCorrFactor ? "" : "abc";
    broken.ParameterChanged();
    EXPECT_EQ(broken.Grade(300), 0.0f) << p;
    EXPECT_EQ(broken.gammaGrade, " 0.000") << p;
  }
  // A null hole size keeps the factor shown last, and the grade keeps using it.
  page.UpdateGammaFormula();
  page.texts[kHoleSize] = "x";
  page.texts[kRodSize] = "";
  page.ParameterChanged();
  EXPECT_EQ(page.texts[kHSCorrFactor], "0.95302");
  EXPECT_EQ(page.texts[kRodCorrFactor], "1.28633");
  EXPECT_EQ(GradeText(page.Grade(300)), " 0.020");
  // No dead time: no saturation, the denominator is 1.
  GammaFactors f{4.749e-05f, 0, 0.95302f, 1.28633f, 1.16f};
  EXPECT_FLOAT_EQ(GammaGrade(f, 1000), static_cast<float>(1000 * 4.749e-05 * 0.95302 * 1.28633 * 1.16));
  EXPECT_EQ(GammaGrade(f, 1e7f), 100.0f);
  // Negative counts are not limited.
  EXPECT_LT(GammaGrade(f, -1000), 0.0f);
}

TEST(GammaGrade, FormulaTextsUseTheEditsAsTheyStand) {
  GammaPage page;
  page.texts[kKFactor] = "4.7490E-05";
  page.ParameterChanged();
  EXPECT_EQ(page.wellCadFormula,
            "({Gamma}* 4.7490E-05 ) / (1-{Gamma}* 1.575E-05 ) * 0.95302 * 1.28633 * 1.16");
  EXPECT_EQ(page.memo, (std::vector<std::string>{"[Formula]", "eU3O8=" + page.wellCadFormula}));
}

TEST(GammaGrade, RefreshOnlyWhenStale) {
  GammaPage page;
  page.UpdateGammaFormula();
  page.texts[kHoleSize] = "100";
  page.gammaCps = "1000";
  page.UpdateGammaFormula();  // up to date: nothing changes
  EXPECT_EQ(page.texts[kHSCorrFactor], "0.95302");
  EXPECT_EQ(page.gammaGrade, " 0.020");
  page.ParameterChanged();
  EXPECT_EQ(page.texts[kHSCorrFactor], FloatText(0.1647f * std::log(100.0f) + 0.2376f, 7, 5));
  EXPECT_EQ(page.gammaGrade, GradeText(page.Grade(1000)));
  page.gammaCps = "lots";
  page.QuickCalc();  // no number: the result stays
  EXPECT_EQ(page.gammaGrade, GradeText(page.Grade(1000)));
}

TEST(GammaCalText, RoundTripsAndCutsValuesAtBlanks) {
  GammaPage page;
  page.UpdateGammaFormula();
  EXPECT_EQ(page.GammaCalText(),
            "KFactor=4.749E-05\r\nDeadTime=1.575E-05\r\nRodCorr_Slope=0.0382\r\nRodSize=7.65\r\n"
            "RoddCorr_Yint=0.9941\r\nHSCorrF_C=0.1647\r\nHoleSize=77\r\nHSCorrF_B=0.2376\r\n"
            "HSCorrFactor=0.95302\r\nRodCorrFactor=1.28633\r\nDensityCorrFactor=1.16\r\n");
  GammaPage edited;
  edited.texts[kRodSize] = "9.5";
  edited.texts[kDensityCorrFactor] = "";
  edited.texts[kHoleSize] = "96 mm";
  edited.ParameterChanged();
  const std::string text = edited.GammaCalText();
  EXPECT_EQ(text.find("DensityCorrFactor"), std::string::npos);  // empty values are dropped

  GammaPage restored;
  EXPECT_TRUE(restored.ApplyGammaCalText(text));
  EXPECT_EQ(restored.texts[kRodSize], "9.5");
  EXPECT_EQ(restored.texts[kHoleSize], "96");             // cut at the blank
  EXPECT_EQ(restored.texts[kDensityCorrFactor], "1.16");  // not in the text: kept
  EXPECT_EQ(restored.texts[kRodCorrFactor], FloatText(0.0382f * 9.5f + 0.9941f, 7, 5));
  EXPECT_TRUE(restored.upToDate);

  // The calibration file: one item per line, read back as a comma list.
  std::string joined;
  for (const std::string& line : edited.CalibrationFileLines()) joined += line + "\r\n";
  GammaPage fromFile;
  fromFile.ApplyGammaCalText(joined);
  EXPECT_EQ(fromFile.texts, restored.texts);
  // Names are matched ignoring case; quotes group; nothing applies nothing.
  GammaPage quoted;
  EXPECT_TRUE(quoted.ApplyGammaCalText("\"holesize=120\",RoddCorr_Yint=1.1 junk, KFactor="));
  EXPECT_EQ(quoted.texts[kHoleSize], "120");
  EXPECT_EQ(quoted.texts[kRodCorrYint], "1.1");
  EXPECT_EQ(quoted.texts[kKFactor], "4.749E-05");
  EXPECT_FALSE(GammaPage().ApplyGammaCalText(""));
}

// Stored derived factors set after the last parameter change stay as stored, as when each
// edit refreshed the page itself.
TEST(GammaCalText, AppliedAsIfEditedOneByOne) {
  GammaPage page;
  page.ApplyGammaCalText("HoleSize=100\r\nHSCorrFactor=0.5\r\n");
  EXPECT_EQ(page.texts[kHSCorrFactor], "0.5");
  const std::string computed = FloatText(0.1647f * std::log(100.0f) + 0.2376f, 7, 5);
  EXPECT_NE(page.wellCadFormula.find("* " + computed + " *"), std::string::npos) << page.wellCadFormula;
  page.ApplyGammaCalText("HSCorrFactor=0.4\r\nDensityCorrFactor=2\r\n");
  EXPECT_EQ(page.texts[kHSCorrFactor], computed);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
