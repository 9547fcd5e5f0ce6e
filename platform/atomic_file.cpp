#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tessaro {

namespace {

// Writes go out in pieces of this size, so a failure is met early.
constexpr std::size_t kWritePiece = std::size_t{8} << 20;

std::string Reason(const std::string& path, int code) {
  return "Cannot write " + path + ": " + std::strerror(code);
}

// The permissions a new file gets, or those of the file being replaced.
mode_t ModeForReplacement(const std::string& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string ReplacementTarget(const std::string& path, std::string& error) {
  error.clear();
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) != 0) {
    if (errno == ENOENT) return path;  // a new file
    error = Reason(path, errno);
    return {};
  }
  std::string target = path;
  if (S_ISLNK(entry.st_mode)) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) {
      error = "Cannot write " + path + ": it is a link to nothing";
      return {};
    }
    target = resolved;
    std::free(resolved);
  }
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) {
    error = Reason(path, errno);
    return {};
  }
  if (!S_ISREG(info.st_mode)) {
    error = "Cannot write " + path + ": it is not a regular file";
    return {};
  }
  return target;
}

int CreateTemporaryBeside(const std::string& target, std::string& temporaryPath, std::string& error) {
  std::string pattern = target + ".tmp-XXXXXX";
  const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (descriptor < 0) {
    error = Reason(target, errno);
    temporaryPath.clear();
    return -1;
  }
  ::fchmod(descriptor, ModeForReplacement(target));
  temporaryPath = pattern;
  return descriptor;
}

AtomicFile::AtomicFile(const std::string& path) : path_(path) {
  target_ = ReplacementTarget(path, error_);
  if (target_.empty()) return;
  descriptor_ = CreateTemporaryBeside(target_, temporary_, error_);
}

AtomicFile::~AtomicFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool AtomicFile::Fail(const std::string& what, int code) {
  if (error_.empty()) error_ = "Cannot " + what + " " + path_ + ": " + std::strerror(code);
  return false;
}

int WriteAll(int descriptor, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(descriptor, data, std::min(left, kWritePiece));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? errno : EIO;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return 0;
}

bool AtomicFile::Write(std::string_view bytes) {
  if (!Ok() || descriptor_ < 0) return false;
  const int failure = WriteAll(descriptor_, bytes);
  return failure == 0 || Fail("write", failure);
}

bool AtomicFile::Finish() {
  if (finished_) return Ok();
  finished_ = true;
  if (descriptor_ < 0) return Ok() ? Fail("write", EBADF) : false;
  const int closed = ::close(descriptor_);
  descriptor_ = -1;
  if (closed != 0) Fail("write", errno);
  return Ok();
}

bool AtomicFile::Commit() {
  if (!Finish()) return false;
  // Moved into place already.
  if (temporary_.empty()) return Fail("write", EBADF);
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail("replace", errno);
  temporary_.clear();
  return true;
}

}  // namespace tessaro
