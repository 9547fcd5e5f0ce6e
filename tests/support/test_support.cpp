#include "tests/support/test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/settings_store.h"

namespace tessaro::test {

std::string TestDataPath(const std::string& name) {
  return name.empty() ? std::string(TESSARO_TEST_DATA_DIR) : std::string(TESSARO_TEST_DATA_DIR) + "/" + name;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tessaro-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& name) const { return path_ + "/" + name; }

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = File(name);
  WriteFileBytes(path, bytes);
  return path;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string RunCommand(const std::string& command, int* exitCode) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    if (exitCode) *exitCode = -1;
    return output;
  }
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  const int status = pclose(pipe);
  if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

std::string Python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

std::string RunPythonScript(const std::string& script, const std::string& arguments, int* exitCode) {
  const std::string path = std::string(TESSARO_TEST_DATA_DIR) + "/../scripts/" + script;
  return RunCommand(Python() + " '" + path + "' " + arguments + " 2>&1", exitCode);
}

namespace {

class FreshSettingsForEachTest : public testing::EmptyTestEventListener {
 public:
  explicit FreshSettingsForEachTest(std::string root) : root_(std::move(root)) {}
  // Called before the case's fixture is made, so its constructor already sees the empty store.
  void OnTestStart(const testing::TestInfo&) override { settings::UseFolder(root_ + "/" + std::to_string(++cases_)); }

 private:
  std::string root_;
  int cases_ = 0;
};

}  // namespace

void UseTemporarySettings() {
  static TempDir folder;
  settings::UseFolder(folder.Path());
  testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsForEachTest(folder.Path()));
}

FileSizeLimit::FileSizeLimit(rlim_t limit) {
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &previous_);
  rlimit lowered = previous_;
  lowered.rlim_cur = limit;
  setrlimit(RLIMIT_FSIZE, &lowered);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &previous_);
  std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace tessaro::test
