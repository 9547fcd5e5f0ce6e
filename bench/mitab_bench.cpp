// Reading MapInfo tables through the adapter, against `ogrinfo -al -q` on the same files in the
// same run: a 100,000-feature point table and a 10,000-feature polyline table of 100 vertices
// each, both written by ogr2ogr from generated CSV. The whole layer load (TabGrid: features, row
// table and all) is timed on the same files, and so is the main window's "Redraw Map" of the point
// table, which reads the table again to draw it. Prints the ratios to ogrinfo.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_support.h"
#include "data/mapinfo/tab_grid.h"
#include "mainwindow/main_form.h"
#include "platform/mitab.h"

namespace {

std::string folder;

std::string TablePath(const char* name) { return folder + "/" + name + ".tab"; }

// Writes a CSV with a WKT column and converts it with ogr2ogr; false when that failed.
template <typename WriteRow>
bool MakeTable(const char* name, int rows, WriteRow writeRow) {
  const std::string csv = folder + "/" + name + ".csv";
  {
    std::ofstream out(csv);
    out << "WKT,Name,Value,Count\n";
    for (int i = 0; i < rows; ++i) writeRow(out, i);
  }
  const std::string command = "ogr2ogr -f \"MapInfo File\" -oo KEEP_GEOM_COLUMNS=NO -a_srs EPSG:28353 '" +
                              TablePath(name) + "' '" + csv + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

bool MakeTables() {
  char pattern[] = "/tmp/mitab-bench-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  folder = pattern;
  const bool points = MakeTable("points", 100000, [](std::ofstream& out, int i) {
    out << "\"POINT (" << 500000 + (i % 1000) * 10.5 << ' ' << 7000000 + (i / 1000) * 10.25 << ")\",P" << i
        << ',' << i * 0.25 << ',' << i << '\n';
  });
  const bool lines = MakeTable("lines", 10000, [](std::ofstream& out, int i) {
    out << "\"LINESTRING (";
    for (int v = 0; v < 100; ++v)
      out << (v ? "," : "") << 500000 + v * 3.5 << ' ' << 7000000 + i * 2.0 + (v % 7);
    out << ")\",L" << i << ',' << i * 0.5 << ',' << i << '\n';
  });
  return points && lines;
}

// Reads every feature the way the layer loader does: style, fields as text and all vertices.
void ReadTable(benchmark::State& state, const char* name) {
  const std::string path = TablePath(name);
  for (auto _ : state) {
    tessaro::mitab_handle table = tessaro::mitab_c_open(path);
    if (!table) {
      state.SkipWithError("cannot open the table");
      return;
    }
    const int fields = tessaro::mitab_c_get_field_count(table);
    double sum = 0;
    std::size_t textBytes = 0;
    for (int id = tessaro::mitab_c_next_feature_id(table, -1); id != -1;
         id = tessaro::mitab_c_next_feature_id(table, id)) {
      tessaro::mitab_feature feature = tessaro::mitab_c_read_feature(table, id);
      sum += tessaro::mitab_c_get_pen_width(feature) + tessaro::mitab_c_get_pen_color(feature);
      for (int f = 0; f < fields; ++f) textBytes += tessaro::mitab_c_get_field_as_string(feature, f).size();
      for (int p = 0; p < tessaro::mitab_c_get_parts(feature); ++p)
        for (int v = 0; v < tessaro::mitab_c_get_vertex_count(feature, p); ++v)
          sum += tessaro::mitab_c_get_vertex_x(feature, p, v) + tessaro::mitab_c_get_vertex_y(feature, p, v);
      tessaro::mitab_c_destroy_feature(feature);
    }
    tessaro::mitab_c_close(table);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(textBytes);
  }
}

// Loads the table as the main window does: one row per vertex, features kept.
void LoadLayer(benchmark::State& state, const char* name) {
  const std::string path = TablePath(name);
  for (auto _ : state) {
    tessaro::TabGrid layer(path, true, false, false, false, false, false);
    if (!layer.vector) {
      state.SkipWithError("the table did not load");
      return;
    }
    benchmark::DoNotOptimize(layer.rowCount);
  }
}

// "Redraw Map" in a shown main window holding the table, its map page 1200 x 800 or so.
void RedrawMap(benchmark::State& state, const char* name) {
  tessaro::TCSVMainForm form(nullptr, false);
  form.OpenDataFile(TablePath(name), true);
  if (!form.CurrentTable || !form.CurrentTable->vector) {
    state.SkipWithError("the table did not load");
    return;
  }
  form.LabelMap1->setChecked(state.range(0) != 0);
  form.ShowPage(form.TabSheetMap);
  form.resize(1280, 900);
  form.show();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    form.redrawMap1Click();
    benchmark::DoNotOptimize(form.MapPicture.constBits());
  }
  state.counters["width"] = form.MapPicture.width();
  state.counters["height"] = form.MapPicture.height();
}

void Ogrinfo(benchmark::State& state, const char* name) {
  const std::string command = "ogrinfo -al -q -ro '" + TablePath(name) + "' >/dev/null 2>&1";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("ogrinfo failed");
}

// The adapter/ogrinfo and load/ogrinfo ratios, printed after the table of results.
void PrintRatios(const tessaro::bench::RatioReporter::Times& seconds) {
  const auto time = [&](const std::string& name) {
    const auto found = seconds.find(name);
    return found == seconds.end() ? 0.0 : found->second;
  };
  for (const char* name : {"points", "lines"}) {
    const double adapter = time("Adapter/" + std::string(name));
    const double load = time("TabGrid/" + std::string(name));
    const double ogrinfo = time("Ogrinfo/" + std::string(name));
    if (ogrinfo > 0)
      std::printf("%s: adapter / ogrinfo = %.2f, TabGrid load / ogrinfo = %.2f\n", name, adapter / ogrinfo,
                  load / ogrinfo);
  }
  const double ogrinfo = time("Ogrinfo/points");
  for (const char* labels : {"1", "0"}) {
    const double redraw = time("RedrawMap/points/labels:" + std::string(labels));
    if (ogrinfo > 0 && redraw > 0)
      std::printf("points: Redraw Map (labels %s) / ogrinfo = %.2f (target 1.5)\n", labels, redraw / ogrinfo);
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (!MakeTables()) {
    std::fprintf(stderr, "ogr2ogr could not make the benchmark tables\n");
    return 1;
  }
  for (const char* name : {"points", "lines"}) {
    benchmark::RegisterBenchmark(("Adapter/" + std::string(name)).c_str(), ReadTable, name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("TabGrid/" + std::string(name)).c_str(), LoadLayer, name)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Ogrinfo/" + std::string(name)).c_str(), Ogrinfo, name)
        ->Unit(benchmark::kMillisecond);
  }
  // "Label Map" ticked (as it starts) and not.
  benchmark::RegisterBenchmark("RedrawMap/points", RedrawMap, "points")
      ->ArgName("labels")
      ->Arg(1)
      ->Arg(0)
      ->Unit(benchmark::kMillisecond);
  tessaro::bench::RatioReporter reporter(PrintRatios);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
