// Reading and splitting a 200 MB comma-separated file line by line, and the splitter alone.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/comma_text.h"
#include "foundation/my_file.h"

namespace {

constexpr std::size_t kFileBytes = 200u << 20;

// One survey-like record: line, fid, coordinates, a quoted text and channels.
std::string Record(long i) {
  char text[256];
  const int n = std::snprintf(text, sizeof text,
                              "%ld,%ld,%.2f,%.2f,%.3f,\"L%ld, part\",%.4f,%.4f,%.4f,%.4f,%.4f,%.4f\r\n",
                              1000 + i / 5000, i, 500000.0 + i * 0.37, 7000000.0 - i * 0.21, 312.5 + (i % 97),
                              i % 13, 0.1 * (i % 7), 1.5 + (i % 11), 22.25, -3.5, 1e-3 * (i % 1000), 99.0);
  return std::string(text, static_cast<std::size_t>(n));
}

const std::string& SampleFile() {
  static const std::string path = [] {
    std::string name = "/tmp/tessaro-my-file-bench-XXXXXX";
    const int fd = ::mkstemp(name.data());
    std::FILE* out = ::fdopen(fd, "wb");
    std::size_t written = 0;
    for (long i = 0; written < kFileBytes; ++i) {
      const std::string line = Record(i);
      std::fwrite(line.data(), 1, line.size(), out);
      written += line.size();
    }
    std::fclose(out);
    std::atexit([] { std::remove(SampleFile().c_str()); });
    return name;
  }();
  return path;
}

void BM_MyFileReadAndSplit(benchmark::State& state) {
  const std::string& path = SampleFile();
  std::size_t bytes = 0;
  for (auto _ : state) {
    tessaro::MyFile file(path);
    if (!file.OpenRead()) state.SkipWithError("cannot open the sample file");
    std::size_t fields = 0;
    while (file.ReadLine(true)) {
      fields += static_cast<std::size_t>(file.Fields().Size());
      bytes += file.LineView().size() + 2;
    }
    benchmark::DoNotOptimize(fields);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MyFileReadAndSplit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SplitCommaText(benchmark::State& state) {
  const std::string line = Record(123456);
  tessaro::FieldList fields;
  for (auto _ : state) {
    tessaro::SplitFields(line, tessaro::SplitRule::CommaText(), fields);
    benchmark::DoNotOptimize(fields.Size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_SplitCommaText);

}  // namespace

BENCHMARK_MAIN();
