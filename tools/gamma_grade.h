#pragma once
// The eU3O8 grade of a gamma count rate: a dead-time corrected calibration with correction
// factors for hole size, rod (casing) thickness and density. The parameters are the texts of the
// "Formula Settings" page's named edits; GammaPage holds those texts with the page's outputs so
// that the page's rules (refresh when stale, Quick Calc after each refresh, the stored
// calibration text) are worked out here without a window.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// The named edits in the group's child order, which is the order of the calibration text.
enum GammaParameter {
  kKFactor,
  kDeadTime,
  kRodCorrSlope,
  kRodSize,
  kRodCorrYint,
  kHSCorrC,
  kHoleSize,
  kHSCorrB,
  kHSCorrFactor,   // derived, read-only
  kRodCorrFactor,  // derived, read-only
  kDensityCorrFactor,
  kGammaParameterCount
};

struct GammaParameterInfo {
  const char* edit;         // the edit's objectName
  const char* name;         // its Hint: the name in every stored form
  const char* defaultText;  // the form's default text
};
extern const std::array<GammaParameterInfo, kGammaParameterCount> kGammaParameters;

// True for the two factors the page works out itself.
constexpr bool IsDerivedGammaParameter(int parameter) {
  return parameter == kHSCorrFactor || parameter == kRodCorrFactor;
}

// The five numbers the grade is computed from, each read as a 32-bit float (DUMMY when its text
// is no number). The derived factors are read from their displayed texts.
struct GammaFactors {
  float kFactor = 0;
  float deadTime = 0;
  float holeSizeFactor = 0;
  float rodFactor = 0;
  float densityFactor = 0;
};

// Grade in %eU3O8, as a 32-bit float: 0 when gamma or a factor is null; 100 when the dead time
// is not 0 and gamma reaches 1 / dead time (held as a float); otherwise
// gamma * KF / (1 - gamma * DT) * HSCorrF * DensityCorrF * RodCorrF in extended precision, at
// most 100. A dead time of 0 has no saturation: the denominator is 1.
float GammaGrade(const GammaFactors& factors, float gamma);
// A grade as the page and the grade column show it: "%6.3f".
std::string GradeText(float grade);

// A text read as a 32-bit float by the number rule; DUMMY when it is no number.
float GammaNumber(std::string_view text);
// "%7.5f" of C * ln(holeSize) + B, and of slope * rodSize + yInt, in single precision; "" when
// an input is null (the caller keeps the previous text).
std::string HoleSizeFactorText(float c, float holeSize, float b);
std::string RodFactorText(float slope, float rodSize, float yInt);

// The formula in WellCAD's placeholder notation, with the parameter texts as they stand.
std::string WellCadFormulaText(const std::array<std::string, kGammaParameterCount>& texts);
// The two lines of a WellCAD formula ini: "[Formula]" and "eU3O8=" + the formula.
std::vector<std::string> WellCadIniLines(const std::string& formula);

// A calibration file's text as the comma list its lines make (each line one item, quoted where
// it holds a blank, a comma or a quote); CR, LF and CR LF end lines.
std::string CalibrationFileCommaText(std::string_view fileText);

// The page's state: the texts of its edits and whether the formula is up to date.
struct GammaPage {
  GammaPage();
  std::array<std::string, kGammaParameterCount> texts;
  std::string gammaCps = "300";   // Quick Calc input
  std::string gammaGrade;         // Quick Calc output
  std::string wellCadFormula;     // the one-line formula
  std::vector<std::string> memo;  // the ini lines
  bool upToDate = false;

  // Nothing when up to date; otherwise works out the derived factors (a factor with a null
  // input keeps its text) and the formula texts, becomes up to date and runs Quick Calc.
  void UpdateGammaFormula();
  // A parameter edit changed: stale, then refreshed.
  void ParameterChanged();
  // Shows the grade of the Quick Calc input; nothing when that is no number.
  void QuickCalc();
  // Refreshes when stale, then the factors the grade uses.
  GammaFactors Factors();
  float Grade(float gamma) { return GammaGrade(Factors(), gamma); }

  // One "Name=Value" line per edit with a non-empty text, in child order, each ending in CR LF.
  std::string GammaCalText() const;
  // Sets each named edit whose name has a non-empty value in text (a comma list: commas,
  // blanks, tabs and line ends separate, double quotes group), in child order. The end state
  // is that of setting the edits one by one, each change of one of the nine parameter edits
  // refreshing the page. True when any text changed.
  bool ApplyGammaCalText(std::string_view text);
  // The calibration file's lines: the items of the calibration text, one per line.
  std::vector<std::string> CalibrationFileLines() const;
};

}  // namespace tessaro
