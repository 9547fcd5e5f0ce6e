#pragma once
// A text file read or written one line at a time. Reading gives whole lines of any length with
// CR, LF or CR LF line ends, the line's comma-text fields and the previous line's fields beside
// them (so a step from one record to the next can be measured). Writing ends lines with CR LF.
// A file opened for writing (not appending) is written beside its final name and moved into
// place by Close, so a failed run never leaves a half-written file in its place.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/comma_text.h"
#include "foundation/file_paths.h"

namespace tessaro {

// The local date and time now as "yyyy-mm-dd hh:nn:ss", then ",   ", text and a line feed.
std::string LogLine(std::string_view text);

class MyFile {
 public:
  // Keeps the name; nothing is opened.
  explicit MyFile(std::string name);
  ~MyFile();
  MyFile(const MyFile&) = delete;
  MyFile& operator=(const MyFile&) = delete;

  bool IsOpen() const { return stream_ != nullptr; }
  // Opens for reading; false, with the reason in Error(), when it cannot be opened. Resets the
  // line number and the fields.
  bool OpenRead();
  // Opens for writing: appending to the file, or into a new file that replaces it on Close.
  // False, with the reason in Error(), when it cannot be opened.
  bool OpenWrite(bool append);
  // Why the last open, or the Close of a written file, failed (the system's words); "" after an
  // open that succeeded.
  const std::string& Error() const { return error_; }
  // Closes the file; a written file takes its final name here. False when that failed or
  // nothing was open. The description is released; the name stays.
  bool Close();
  // Closes a file opened for writing without putting it in place: a replacing write leaves the
  // old file (or none) as it was. A file opened for appending keeps what was written.
  void Discard();

  // Reads the next line; with split the previous fields take the current ones and the current
  // fields are split from the line by the comma-text rule. False at the end of the file (the
  // fields stay) or when not open. Every call counts in LineNumber, the last one too.
  bool ReadLine(bool split);
  // The current line without its line end; "" before the first read, at the end or when closed.
  std::string GetLine() const { return std::string(LineView()); }
  std::string_view LineView() const;
  // The current line followed by "\n".
  std::string GetLineWithNewline() const;
  // Every current field but field k, joined by "," (no comma before the first non-empty text);
  // the whole line when k is out of range; "" before any open.
  std::string GetLineWithoutField(int k) const;
  // Field k; k = -1 gives every field followed by CR LF; "" otherwise out of range.
  std::string GetField(int k) const;
  // Field k (current or previous line) read as a number; defaultValue when out of range or not
  // a number.
  double GetFieldValue(int k, double defaultValue) const;
  double GetPrevFieldValue(int k, double defaultValue) const;
  // Plane distance between the previous and current line's points in columns xColumn and
  // yColumn; 0 for the first line or when any of the four coordinates is 0 (or missing).
  double StepDistance(int xColumn, int yColumn) const;

  // Writes text unchanged but for line feeds, which become CR LF. False for an empty text or
  // when not open or the write failed.
  bool Write(std::string_view text);
  // Writes text and a CR LF line end; a text already ending with LF or CR LF gets no second one.
  bool WriteLine(std::string_view text);
  // Write of LogLine(text).
  bool WriteLogLine(std::string_view text) { return Write(LogLine(text)); }

  const std::string& Name() const { return name_; }
  // The name's description, worked out on the first call (it may list the folder to match
  // letter case, which a tool writing thousands of files should not pay for); null after Close.
  const AFile* Description() const;
  int LineNumber() const { return lineNumber_; }
  const FieldList& Fields() const { return current_; }
  const FieldList& PreviousFields() const { return previous_; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  enum class Mode { None, Read, Write };

  bool Fill();
  bool FindLine(std::size_t& contentEnd, std::size_t& next);
  bool WriteBytes(std::string_view text);
  void ResetReading();

  std::string name_;
  std::string error_;
  mutable std::optional<AFile> description_;
  bool descriptionReleased_ = false;
  std::unique_ptr<std::FILE, FileCloser> stream_;
  Mode mode_ = Mode::None;
  std::string temporaryPath_;  // where a replacing write goes until Close
  std::string replacedPath_;   // the file it then replaces (the target of a link)
  bool writeFailed_ = false;
  int writeErrno_ = 0;  // the reason of the first failed write
  bool lastWrittenCr_ = false;
  std::string writeBuffer_;  // a multi-line text converted to CR LF ends before it is written

  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // first unread byte
  std::size_t end_ = 0;    // end of the bytes read
  bool atEnd_ = false;
  bool hasLine_ = false;
  bool lineEnded_ = false;
  std::size_t lineStart_ = 0;
  std::size_t lineLength_ = 0;
  int lineNumber_ = 0;
  bool listsMade_ = false;
  FieldList current_;
  FieldList previous_;
};

}  // namespace tessaro
