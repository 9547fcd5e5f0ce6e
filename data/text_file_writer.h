#pragma once
// Writes a text file through a temporary file beside it, moved into place only when every byte
// was written, so a failed save never leaves a half-written file or damages the old one.

#include <QSaveFile>
#include <string>
#include <string_view>

namespace tessaro {

class TextFileWriter {
 public:
  // Opens the temporary file; Ok() tells whether that worked.
  explicit TextFileWriter(const std::string& path);
  bool Ok() const { return ok_; }
  // Appends text and a CR LF line end.
  void WriteLine(std::string_view text);
  // Writes what is buffered and moves the file into place. False, with Error() set, on failure.
  bool Commit();
  // The system's description of the first failure.
  const std::string& Error() const { return error_; }

 private:
  void Flush();

  QSaveFile file_;
  std::string buffer_;
  std::string error_;
  bool ok_ = true;
};

}  // namespace tessaro
