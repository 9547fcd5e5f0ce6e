#include "foundation/my_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "foundation/conversions.h"
#include "platform/atomic_file.h"

namespace tessaro {
namespace {

constexpr std::size_t kFirstBufferSize = 1 << 20;
constexpr std::size_t kWriteBufferSize = 1 << 18;

// A folder opens as a stream on some systems but is never a text file.
bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string LogLine(std::string_view text) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  const std::size_t size = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::string line(stamp, size);
  line += ",   ";
  line.append(text);
  line.push_back('\n');
  return line;
}

MyFile::MyFile(std::string name) : name_(std::move(name)) {}

const AFile* MyFile::Description() const {
  if (descriptionReleased_) return nullptr;
  if (!description_) description_.emplace(name_, "");
  return &*description_;
}

MyFile::~MyFile() { Close(); }

void MyFile::ResetReading() {
  begin_ = end_ = 0;
  atEnd_ = false;
  hasLine_ = lineEnded_ = false;
  lineStart_ = lineLength_ = 0;
  lineNumber_ = 0;
  current_.Clear();
  previous_.Clear();
  listsMade_ = true;
}

bool MyFile::OpenRead() {
  if (IsOpen()) Close();
  ResetReading();
  error_.clear();
  errno = 0;
  if (IsFolder(name_))
    errno = EISDIR;
  else
    stream_.reset(std::fopen(name_.c_str(), "rb"));
  if (!stream_) {
    error_ = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  mode_ = Mode::Read;
  if (buffer_.empty()) buffer_.resize(kFirstBufferSize);
  return true;
}

bool MyFile::OpenWrite(bool append) {
  if (IsOpen()) Close();
  ResetReading();
  writeFailed_ = lastWrittenCr_ = false;
  writeErrno_ = 0;
  error_.clear();
  errno = 0;
  std::string error;
  if (IsFolder(name_)) {
    // Nothing to open: a replacing write could never take the folder's place.
    errno = EISDIR;
  } else if (append) {
    stream_.reset(std::fopen(name_.c_str(), "ab"));
  } else if (::access(name_.c_str(), F_OK) != 0 || ::access(name_.c_str(), W_OK) == 0) {
    // A file we may not write stays as it is, as it would when opened in place. A link keeps
    // its place and the file it leads to is replaced; a device or pipe is never replaced.
    replacedPath_ = ReplacementTarget(name_, error);
    const int fd = replacedPath_.empty() ? -1 : CreateTemporaryBeside(replacedPath_, temporaryPath_, error);
    if (fd >= 0) {
      stream_.reset(::fdopen(fd, "wb"));
      if (!stream_) ::close(fd);
    }
  }
  if (!stream_) {
    const int reason = errno != 0 ? errno : EACCES;
    if (!temporaryPath_.empty()) std::remove(temporaryPath_.c_str());
    temporaryPath_.clear();
    error_ = error.empty() ? std::strerror(reason) : error;
    return false;
  }
  std::setvbuf(stream_.get(), nullptr, _IOFBF, kWriteBufferSize);
  mode_ = Mode::Write;
  return true;
}

bool MyFile::Close() {
  if (!IsOpen()) return false;
  bool ok = true;
  int failure = 0;  // the system's reason, kept for Error(); none for a discarded write
  if (mode_ == Mode::Write) {
    if (std::fflush(stream_.get()) != 0) {
      failure = errno != 0 ? errno : EIO;
      ok = false;
    } else if (writeFailed_) {
      failure = writeErrno_;
      ok = false;
    }
  }
  if (std::fclose(stream_.release()) != 0) {
    if (ok) failure = errno != 0 ? errno : EIO;
    ok = false;
  }
  if (!temporaryPath_.empty()) {
    if (ok && std::rename(temporaryPath_.c_str(), replacedPath_.c_str()) != 0) {
      failure = errno;
      ok = false;
    }
    if (!ok) std::remove(temporaryPath_.c_str());
    temporaryPath_.clear();
  }
  if (failure != 0 && error_.empty()) error_ = std::strerror(failure);
  mode_ = Mode::None;
  hasLine_ = false;
  listsMade_ = false;
  description_.reset();
  descriptionReleased_ = true;
  return ok;
}

void MyFile::Discard() {
  // A failed write is never put in place: Close removes the temporary file instead.
  if (mode_ == Mode::Write) writeFailed_ = true;
  Close();
}

bool MyFile::Fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, stream_.get());
  end_ += got;
  if (got == 0) atEnd_ = true;
  return got > 0;
}

// Finds the next line from begin_: contentEnd is where its text ends, next where the following
// line starts. A CR as the last byte read waits for the next byte before it can be judged.
bool MyFile::FindLine(std::size_t& contentEnd, std::size_t& next) {
  std::size_t scanned = 0;  // bytes after begin_ known to hold no line end
  for (;;) {
    const char* data = buffer_.data();
    const char* from = data + begin_ + scanned;
    const char* stop = data + end_;
    const char* lf = static_cast<const char*>(std::memchr(from, '\n', stop - from));
    const char* limit = lf ? lf : stop;
    const char* cr = static_cast<const char*>(std::memchr(from, '\r', limit - from));
    if (cr && (cr + 1 < stop || atEnd_)) {
      contentEnd = cr - data;
      next = contentEnd + ((cr + 1 < stop && cr[1] == '\n') ? 2 : 1);
      return true;
    }
    if (!cr && lf) {
      contentEnd = lf - data;
      next = contentEnd + 1;
      return true;
    }
    if (atEnd_) {
      if (begin_ == end_) return false;
      contentEnd = next = end_;
      return true;
    }
    scanned = (cr ? cr : stop) - (data + begin_);
    Fill();
  }
}

bool MyFile::ReadLine(bool split) {
  if (mode_ != Mode::Read) return false;
  ++lineNumber_;
  std::size_t contentEnd = 0;
  std::size_t next = 0;
  if (!FindLine(contentEnd, next)) {
    hasLine_ = false;
    return false;
  }
  hasLine_ = true;
  lineStart_ = begin_;
  lineLength_ = contentEnd - begin_;
  lineEnded_ = next > contentEnd;
  begin_ = next;
  if (split && listsMade_) {
    previous_.Swap(current_);
    // The first line-end byte goes with the text: a comma before it adds no empty field.
    const std::size_t withEnd = lineLength_ + (lineEnded_ ? 1 : 0);
    SplitFields(std::string_view(buffer_.data() + lineStart_, withEnd), SplitRule::CommaText(), current_);
  }
  return true;
}

std::string_view MyFile::LineView() const {
  if (!hasLine_) return {};
  return std::string_view(buffer_.data() + lineStart_, lineLength_);
}

std::string MyFile::GetLineWithNewline() const {
  std::string line(LineView());
  line.push_back('\n');
  return line;
}

std::string MyFile::GetLineWithoutField(int k) const {
  if (!listsMade_) return {};
  if (k < 0 || k >= current_.Size()) return GetLine();
  std::string out;
  for (int i = 0; i < current_.Size(); ++i) {
    if (i == k) continue;
    if (!out.empty()) out.push_back(',');
    out.append(current_.Field(i));
  }
  return out;
}

std::string MyFile::GetField(int k) const {
  if (!listsMade_) return {};
  if (k != -1) return std::string(current_.Field(k));
  std::string out;
  for (int i = 0; i < current_.Size(); ++i) {
    out.append(current_.Field(i));
    out += "\r\n";
  }
  return out;
}

double MyFile::GetFieldValue(int k, double defaultValue) const {
  if (!listsMade_ || k < 0 || k >= current_.Size()) return defaultValue;
  return ToFloat(current_.Field(k), defaultValue);
}

double MyFile::GetPrevFieldValue(int k, double defaultValue) const {
  if (!listsMade_ || k < 0 || k >= previous_.Size()) return defaultValue;
  return ToFloat(previous_.Field(k), defaultValue);
}

double MyFile::StepDistance(int xColumn, int yColumn) const {
  if (lineNumber_ <= 1) return 0.0;
  const double x = GetFieldValue(xColumn, 0.0);
  const double y = GetFieldValue(yColumn, 0.0);
  const double px = GetPrevFieldValue(xColumn, 0.0);
  const double py = GetPrevFieldValue(yColumn, 0.0);
  if (x == 0.0 || y == 0.0 || px == 0.0 || py == 0.0) return 0.0;
  return std::hypot(x - px, y - py);
}

// Line feeds go out as CR LF; one already preceded by CR (even from the previous write) stays.
// A text of several lines is converted into one buffer and written with one call.
bool MyFile::WriteBytes(std::string_view text) {
  std::FILE* out = stream_.get();
  const void* firstLf = std::memchr(text.data(), '\n', text.size());
  bool ok = true;
  if (!firstLf) {
    ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  } else {
    std::string& converted = writeBuffer_;
    converted.clear();
    std::size_t start = 0;
    while (start < text.size()) {
      const void* hit = std::memchr(text.data() + start, '\n', text.size() - start);
      const std::size_t lf = hit ? static_cast<const char*>(hit) - text.data() : text.size();
      converted.append(text.data() + start, lf - start);
      if (lf == text.size()) break;
      const bool afterCr = lf > 0 ? text[lf - 1] == '\r' : lastWrittenCr_;
      converted.append(afterCr ? "\n" : "\r\n");
      start = lf + 1;
    }
    ok = std::fwrite(converted.data(), 1, converted.size(), out) == converted.size();
    if (converted.capacity() > (std::size_t{64} << 20)) std::string().swap(converted);
  }
  lastWrittenCr_ = text.back() == '\r';
  if (!ok && !writeFailed_) {
    writeFailed_ = true;
    writeErrno_ = errno != 0 ? errno : EIO;
  }
  return ok;
}

bool MyFile::Write(std::string_view text) {
  if (mode_ != Mode::Write || text.empty()) return false;
  return WriteBytes(text);
}

bool MyFile::WriteLine(std::string_view text) {
  if (mode_ != Mode::Write) return false;
  // A text that brings its own line end gets no second one.
  if (text.ends_with('\n')) return WriteBytes(text);
  if (!text.empty() && !WriteBytes(text)) return false;
  return WriteBytes("\n");
}

}  // namespace tessaro
