#pragma once
// Helpers shared by the test programs.

#include <sys/resource.h>

#include <string>

namespace tessaro::test {

// Fixtures of the tests (tests/data), the public sample files among them (see its README).
std::string TestDataPath(const std::string& name = "");

// A temporary folder removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  // path_ + "/" + name
  std::string File(const std::string& name) const;
  // Writes bytes to the file name in the folder and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
};

// Whole file as bytes ("" when missing), and writing bytes to a file.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Runs a command through the shell and returns its standard output; exitCode receives the status.
std::string RunCommand(const std::string& command, int* exitCode = nullptr);

// The Python 3 interpreter for the independent checks: the system's when there is one (it starts
// much faster than a version manager's shim), else "python3" from the PATH.
std::string Python();
// Runs tests/scripts/<script> with arguments (quoted by the caller) through Python; standard
// error joins standard output.
std::string RunPythonScript(const std::string& script, const std::string& arguments, int* exitCode = nullptr);

// While it lives, no file this process writes may grow past limit bytes: a write beyond it
// fails part way, as on a full disk (and a file already there stays writable as before).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

// Points the settings store at a fresh temporary folder (done by every test program's main), and
// gives every test case an empty folder of its own there, as on a program's first start: an
// option or an update host one case stores is never seen by the cases run after it in the same
// process, whichever of them a shard holds.
void UseTemporarySettings();

}  // namespace tessaro::test
