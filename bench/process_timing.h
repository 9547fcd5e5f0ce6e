#pragma once
// Timing whole processes for the benchmarks that compare an export against a GDAL command:
// each side runs as a fresh process, and the medians of several runs are compared.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace tessaro::bench {

// Seconds a fresh process running the command took; negative when it failed.
inline double TimeProcess(const std::vector<std::string>& command) {
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> arguments;
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
    execvp(arguments[0], arguments.data());
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// Removes a MapInfo table's files.
inline void RemoveTable(const std::filesystem::path& tab) {
  for (const char* extension : {".tab", ".dat", ".map", ".id"}) {
    std::filesystem::path file = tab;
    std::filesystem::remove(file.replace_extension(extension));
  }
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace tessaro::bench
