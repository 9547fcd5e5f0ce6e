#pragma once
// Replacing a file safely. The new content goes into a temporary file beside the file it
// replaces and takes its name only once every byte was written and the file closed, so a failed
// write (a full disk) never leaves a half-written file in place or harms the old one. Paths are
// bytes as the system takes them: a name that is not UTF-8 is written under that very name.
//
// A path that is a symbolic link replaces the file the link points to and keeps the link; a
// path naming anything but a regular file (a device, a pipe, a folder) is refused.

#include <string>
#include <string_view>

namespace tessaro {

// The regular file that writing path replaces: path itself, or the file its links lead to.
// Empty, with error naming the file and the reason, when path exists as something else.
std::string ReplacementTarget(const std::string& path, std::string& error);

// Creates an empty temporary file beside target with target's permissions (a new file's when
// target does not exist yet): its descriptor, with its name in temporaryPath; -1 with error set.
int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath, std::string& error);

// Writes every byte to the open descriptor in pieces, again after an interruption: 0, or the
// errno of the first failure.
int WriteAll(int descriptor, std::string_view bytes);

class AtomicFile {
 public:
  // Opens the temporary file for path; Ok() tells whether that worked.
  explicit AtomicFile(const std::string& path);
  // Removes the temporary file unless Commit moved it into place.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool Ok() const { return error_.empty(); }
  // Writes every byte; false, with Error() set, on the first failure (later writes do nothing).
  bool Write(std::string_view bytes);
  // Closes the temporary file without moving it: false, with Error() set, when this or any write
  // failed. Lets several files be finished before any of them replaces its target.
  bool Finish();
  // Finishes the temporary file and moves it over the target. False, with Error() set, when this
  // or any write failed; the old file is then as it was.
  bool Commit();
  // "Cannot write <path>: <reason>" for the first failure; empty while all went well.
  const std::string& Error() const { return error_; }
  // The file being replaced (the target of a link).
  const std::string& Target() const { return target_; }

 private:
  bool Fail(const std::string& what, int code);

  std::string path_;
  std::string target_;
  std::string temporary_;
  std::string error_;
  int descriptor_ = -1;
  bool finished_ = false;
};

}  // namespace tessaro
