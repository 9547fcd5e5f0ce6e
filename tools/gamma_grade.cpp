#include "tools/gamma_grade.h"

#include <cmath>

#include "foundation/comma_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"

namespace tessaro {

const std::array<GammaParameterInfo, kGammaParameterCount> kGammaParameters = {{
    {"EditKF", "KFactor", "4.749E-05"},
    {"EditDT", "DeadTime", "1.575E-05"},
    {"EditRodCorr_Slope", "RodCorr_Slope", "0.0382"},
    {"EditRodSize", "RodSize", "7.65"},
    {"EditRodCorr_Yint", "RoddCorr_Yint", "0.9941"},
    {"EditHSCorrF_C", "HSCorrF_C", "0.1647"},
    {"EditHoleSize", "HoleSize", "77"},
    {"EditHSCorrF_B", "HSCorrF_B", "0.2376"},
    {"EditHSCorrF", "HSCorrFactor", ""},
    {"EditRodCorrF", "RodCorrFactor", ""},
    {"EditDensityCorrF", "DensityCorrFactor", "1.16"},
}};

namespace {

constexpr float kFullGrade = 100.0f;

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The value of the first "name=value" item whose name matches, ignoring case; "" when none.
std::string_view ValueOf(const std::vector<std::string>& items, std::string_view name) {
  for (const std::string& item : items) {
    const std::size_t equals = item.find('=');
    if (equals == std::string::npos) continue;
    if (SameNameIgnoringCase(std::string_view(item).substr(0, equals), name))
      return std::string_view(item).substr(equals + 1);
  }
  return {};
}

}  // namespace

float GammaNumber(std::string_view text) { return static_cast<float>(ToFloat(text, DUMMY)); }

float GammaGrade(const GammaFactors& f, float gamma) {
  for (const float v : {gamma, f.kFactor, f.deadTime, f.holeSizeFactor, f.rodFactor, f.densityFactor})
    if (IsNullValue(v)) return 0;
  if (f.deadTime != 0) {
    // The count rate at which the dead-time correction diverges.
    const float saturation = 1.0f / f.deadTime;
    if (gamma >= saturation) return kFullGrade;
  }
  const long double counts = gamma;
  const long double grade =
      counts * f.kFactor / (1.0L - counts * f.deadTime) * f.holeSizeFactor * f.densityFactor * f.rodFactor;
  const float result = static_cast<float>(grade);
  return result > kFullGrade ? kFullGrade : result;
}

std::string GradeText(float grade) { return FloatText(grade, 6, 3); }

std::string HoleSizeFactorText(float c, float holeSize, float b) {
  if (IsNullValue(c) || IsNullValue(holeSize) || IsNullValue(b)) return {};
  const float factor = c * std::log(holeSize) + b;
  return FloatText(factor, 7, 5);
}

std::string RodFactorText(float slope, float rodSize, float yInt) {
  if (IsNullValue(slope) || IsNullValue(rodSize) || IsNullValue(yInt)) return {};
  const float factor = slope * rodSize + yInt;
  return FloatText(factor, 7, 5);
}

std::string WellCadFormulaText(const std::array<std::string, kGammaParameterCount>& t) {
  return "({Gamma}* " + t[kKFactor] + " ) / (1-{Gamma}* " + t[kDeadTime] + " ) * " + t[kHSCorrFactor] +
         " * " + t[kRodCorrFactor] + " * " + t[kDensityCorrFactor];
}

std::vector<std::string> WellCadIniLines(const std::string& formula) {
  return {"[Formula]", "eU3O8=" + formula};
}

GammaPage::GammaPage() {
  for (int p = 0; p < kGammaParameterCount; ++p) texts[p] = kGammaParameters[p].defaultText;
}

void GammaPage::UpdateGammaFormula() {
  if (upToDate) return;
  std::string hs = HoleSizeFactorText(GammaNumber(texts[kHSCorrC]), GammaNumber(texts[kHoleSize]),
                                      GammaNumber(texts[kHSCorrB]));
  if (!hs.empty()) texts[kHSCorrFactor] = std::move(hs);
  std::string rod = RodFactorText(GammaNumber(texts[kRodCorrSlope]), GammaNumber(texts[kRodSize]),
                                  GammaNumber(texts[kRodCorrYint]));
  if (!rod.empty()) texts[kRodCorrFactor] = std::move(rod);
  wellCadFormula = WellCadFormulaText(texts);
  memo = WellCadIniLines(wellCadFormula);
  upToDate = true;
  QuickCalc();
}

void GammaPage::ParameterChanged() {
  upToDate = false;
  UpdateGammaFormula();
}

void GammaPage::QuickCalc() {
  const float gamma = GammaNumber(gammaCps);
  if (IsNullValue(gamma)) return;
  gammaGrade = GradeText(Grade(gamma));
}

GammaFactors GammaPage::Factors() {
  UpdateGammaFormula();
  return {GammaNumber(texts[kKFactor]), GammaNumber(texts[kDeadTime]), GammaNumber(texts[kHSCorrFactor]),
          GammaNumber(texts[kRodCorrFactor]), GammaNumber(texts[kDensityCorrFactor])};
}

std::string GammaPage::GammaCalText() const {
  std::string text;
  for (int p = 0; p < kGammaParameterCount; ++p) {
    if (texts[p].empty()) continue;
    text += kGammaParameters[p].name;
    text += '=';
    text += texts[p];
    text += "\r\n";
  }
  return text;
}

bool GammaPage::ApplyGammaCalText(std::string_view text) {
  const std::vector<std::string> items = SplitFields(text);
  bool changed = false;
  for (int p = 0; p < kGammaParameterCount; ++p) {
    const std::string_view value = ValueOf(items, kGammaParameters[p].name);
    if (value.empty() || value == texts[p]) continue;
    texts[p] = std::string(value);
    changed = true;
    if (!IsDerivedGammaParameter(p)) ParameterChanged();
  }
  return changed;
}

std::string CalibrationFileCommaText(std::string_view fileText) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < fileText.size()) {
    std::size_t end = fileText.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = fileText.size();
    lines.emplace_back(fileText.substr(start, end - start));
    if (end < fileText.size() && fileText[end] == '\r' && end + 1 < fileText.size() &&
        fileText[end + 1] == '\n')
      ++end;
    start = end + 1;
  }
  return CommaText(lines);
}

std::vector<std::string> GammaPage::CalibrationFileLines() const { return SplitFields(GammaCalText()); }

}  // namespace tessaro
