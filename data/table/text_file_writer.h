#pragma once
// Writes a text file through a temporary file beside it, moved into place only when every byte
// was written, so a failed save never leaves a half-written file or damages the old one (see
// platform/atomic_file.h: the path's bytes are kept, links are followed, devices refused).

#include <string>
#include <string_view>

#include "platform/atomic_file.h"

namespace tessaro {

class TextFileWriter {
 public:
  // Opens the temporary file; Ok() tells whether that worked.
  explicit TextFileWriter(const std::string& path);
  bool Ok() const { return file_.Ok(); }
  // Appends text and a CR LF line end.
  void WriteLine(std::string_view text);
  // Writes what is buffered and closes the temporary file, leaving the target as it is. False,
  // with Error() set, on failure.
  bool Finish();
  // Writes what is buffered and moves the file into place. False, with Error() set, on failure.
  bool Commit();
  // Writes what is buffered and hands the finished temporary to ReplaceFileSet, for a file
  // replaced together with others. False, with Error() set, on failure.
  bool Stage(StagedFile& staged);
  // The first failure, naming the file and the reason.
  const std::string& Error() const { return file_.Error(); }

 private:
  void Flush();

  AtomicFile file_;
  std::string buffer_;
};

}  // namespace tessaro
