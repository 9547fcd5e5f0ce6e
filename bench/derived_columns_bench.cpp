// Derived columns on a 10^6-row log (DEPT, DT, RHOB, GR at 0.1 m) in the main window: "Add
// eU3O8", velocity and reflectance (half width 5.0 m), each with the column append, the copy into
// the data grid and the field lists; against awk scripts computing the same column from the same
// data as CSV in the same run. The ratio of the two times is what matters.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLineEdit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "data/mapinfo/tab_grid.h"
#include "mainwindow/main_form.h"
#include "platform/ui/string_grid.h"
#include "tests/support/las_logs.h"

namespace {

constexpr int kRows = 1000000;

// The awk side: velocity from slowness, the grade with the page's default factors, and the
// reflectance with running window sums over the same rows (n = 50 samples of 0.1 m).
constexpr const char* kVelocityAwk =
    "BEGIN{FS=\",\"} NR>1{ if ($2==-999.25 || $2==0) print \"-999.25\"; else printf \"%.2f\\n\", 1000000/$2 "
    "}";
constexpr const char* kGradeAwk =
    "BEGIN{FS=\",\"} NR>1{ g=$4; if (g==-999.25) { print \"-999.250\"; next }"
    " if (g >= 63492.06) v=100; else { v=g*4.749E-05/(1-g*1.575E-05)*0.95302*1.28633*1.16; if (v>100) v=100 }"
    " printf \"%6.3f\\n\", v }";
constexpr const char* kReflectanceAwk =
    "BEGIN{FS=\",\"; n=50} NR>1{ i=NR-2; v[i]=($2==0||$2==-999.25)?-999.25:1000000/$2; d[i]=$3 }"
    " END{ m=i+1; for(k=0;k<n;k++){su+=v[k]; sd+=d[k]; lu+=v[k+n]; ld+=d[k+n]}"
    " for(r=0;r<m;r++){ if(r<n||r>m-1-n){print \"-999.25\"; continue}"
    " z1=(su/n)*(sd/n); z2=(lu/n)*(ld/n); printf \"%7.5f\\n\", (z2-z1)/(z1+z2);"
    " su+=v[r]-v[r-n]; sd+=d[r]-d[r-n]; lu+=v[r+n]-v[r]; ld+=d[r+n]-d[r] } }";

struct Data {
  std::filesystem::path folder;
  std::string las;
  std::string csv;
};

const Data& Shared() {
  static const Data data = [] {
    Data made;
    made.folder = std::filesystem::temp_directory_path() / "tessaro_derived_columns_bench";
    std::filesystem::create_directories(made.folder);
    std::vector<tessaro::test::LogRow> rows;
    rows.reserve(kRows);
    std::string csv = "DEPT,DT,RHOB,GR\n";
    char line[128];
    for (int i = 0; i < kRows; ++i) {
      const double depth = 10 + 0.1 * i;
      const double slowness = 250 + 100 * ((i / 997) % 5);
      const double density = 2.0 + 0.1 * ((i / 613) % 7);
      const double gamma = i % 101 == 7 ? -999.25 : (i * 37) % 20000;
      rows.push_back({depth, slowness, density, gamma});
      std::snprintf(line, sizeof line, "%.4f,%.4f,%.4f,%.3f\n", depth, slowness, density, gamma);
      csv += line;
    }
    made.las = (made.folder / "log.las").string();
    made.csv = (made.folder / "log.csv").string();
    std::ofstream(made.las, std::ios::binary) << tessaro::test::LasLogText(rows);
    std::ofstream(made.csv, std::ios::binary) << csv;
    for (const auto& [name, script] :
         {std::pair{"velocity.awk", kVelocityAwk}, std::pair{"grade.awk", kGradeAwk},
          std::pair{"reflectance.awk", kReflectanceAwk}})
      std::ofstream(made.folder / name, std::ios::binary) << script;
    return made;
  }();
  return data;
}

std::map<std::string, double> g_best;

void Keep(const std::string& name, double ms) {
  double& best = g_best[name];
  best = best == 0 ? ms : std::min(best, ms);
}

enum class Tool { Grade, Velocity, Reflectance };

void RunTool(benchmark::State& state, Tool tool, const char* name) {
  const Data& data = Shared();
  tessaro::TCSVMainForm form(nullptr, false);
  for (auto _ : state) {
    state.PauseTiming();
    form.OpenDataFile(data.las, true);
    form.ComboBoxLine->setCurrentIndex(1);
    if (tool == Tool::Reflectance) {
      form.Formula_Slowness_to_VelocityClick();
      form.ComboBoxX->setCurrentIndex(4);
      form.ComboBoxY->setCurrentIndex(2);
      form.EditHalfWidth->setText("5.0");
    }
    form.ComboBoxGammaCPS->setCurrentIndex(3);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    switch (tool) {
      case Tool::Grade: form.Button6Click(); break;
      case Tool::Velocity: form.Formula_Slowness_to_VelocityClick(); break;
      case Tool::Reflectance: form.Reflectance1Click(); break;
    }
    Keep(name, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["columns"] = form.CurrentTable->columnCount;
  state.counters["gridRows"] = form.StringGrid->RowCount();
}

void RunAwk(benchmark::State& state, const char* script, const char* name) {
  const Data& data = Shared();
  const std::string out = (data.folder / (std::string(name) + ".out")).string();
  const std::string command =
      "awk -f '" + (data.folder / script).string() + "' '" + data.csv + "' > '" + out + "'";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("awk failed");
    Keep(name, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
}

void BM_AddEU3O8(benchmark::State& state) { RunTool(state, Tool::Grade, "grade"); }
void BM_Velocity(benchmark::State& state) { RunTool(state, Tool::Velocity, "velocity"); }
void BM_Reflectance(benchmark::State& state) { RunTool(state, Tool::Reflectance, "reflectance"); }
void BM_AwkGrade(benchmark::State& state) { RunAwk(state, "grade.awk", "awk grade"); }
void BM_AwkVelocity(benchmark::State& state) { RunAwk(state, "velocity.awk", "awk velocity"); }
void BM_AwkReflectance(benchmark::State& state) { RunAwk(state, "reflectance.awk", "awk reflectance"); }
BENCHMARK(BM_AddEU3O8)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AwkGrade)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Velocity)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AwkVelocity)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Reflectance)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AwkReflectance)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  const int result = tessaro::bench::RunWithQApplication(argc, argv);
  for (const char* tool : {"grade", "velocity", "reflectance"}) {
    const double ours = g_best[tool];
    const double awk = g_best[std::string("awk ") + tool];
    if (ours > 0 && awk > 0)
      std::printf("best times: %s %.1f ms (target <= 1000), awk %.1f ms, ratio %.3f (target <= 2)\n", tool,
                  ours, awk, ours / awk);
  }
  return result;
}
