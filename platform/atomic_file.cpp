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

bool AppendWhole(const std::string& path, std::string_view bytes, std::string& error) {
  error.clear();
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    error = Reason(path, errno);
    return false;
  }
  struct stat before {};
  const bool regular = ::fstat(descriptor, &before) == 0 && S_ISREG(before.st_mode);
  std::size_t done = 0;
  int failure = 0;
  while (done < bytes.size()) {
    const ::ssize_t wrote = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      failure = wrote < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(wrote);
  }
  if (failure == 0 && regular && ::fsync(descriptor) != 0) failure = errno;
  // Part of a record is taken back: the file ends where the last whole record ended.
  if (failure != 0 && regular && done > 0) {
    while (::ftruncate(descriptor, before.st_size) != 0 && errno == EINTR) {
    }
  }
  if (::close(descriptor) != 0 && failure == 0) failure = errno;
  if (failure == 0) return true;
  error = Reason(path, failure);
  return false;
}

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

bool AtomicFile::Stage(StagedFile& staged) {
  if (!Finish()) return false;
  if (temporary_.empty()) return Fail("write", EBADF);
  staged = {temporary_, target_};
  temporary_.clear();
  return true;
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

namespace {

// A file moved out of the way of a new one, and where it went.
struct MovedAside {
  std::string path;
  std::string aside;
};

// Moves path to a new name beside it; false with error set. A missing path is nothing to move.
bool MoveAside(const std::string& path, std::vector<MovedAside>& moved, std::string& error) {
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) != 0) {
    if (errno == ENOENT) return true;
    error = Reason(path, errno);
    return false;
  }
  // A placeholder reserves a name no other file has; the rename takes its place.
  std::string aside = path + ".old-XXXXXX";
  const int placeholder = ::mkostemp(aside.data(), O_CLOEXEC);
  if (placeholder < 0) {
    error = Reason(path, errno);
    return false;
  }
  ::close(placeholder);
  if (std::rename(path.c_str(), aside.c_str()) != 0) {
    error = Reason(path, errno);
    ::unlink(aside.c_str());
    return false;
  }
  moved.push_back({path, aside});
  return true;
}

// Puts the old files back where they were, the last moved first.
void PutBack(const std::vector<MovedAside>& moved) {
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) std::rename(it->aside.c_str(), it->path.c_str());
}

}  // namespace

bool ReplaceFileSet(const std::vector<StagedFile>& files, const std::vector<std::string>& dropped,
                    std::string& error) {
  const auto removeTemporaries = [&](std::size_t from) {
    for (std::size_t i = from; i < files.size(); ++i) ::unlink(files[i].temporary.c_str());
  };
  // One file takes its target's place in one step.
  if (files.size() == 1 && dropped.empty()) {
    if (std::rename(files[0].temporary.c_str(), files[0].target.c_str()) == 0) return true;
    error = "Cannot replace " + files[0].target + ": " + std::strerror(errno);
    removeTemporaries(0);
    return false;
  }
  std::vector<MovedAside> moved;
  bool ok = true;
  for (const StagedFile& file : files) ok = ok && MoveAside(file.target, moved, error);
  for (const std::string& path : dropped) ok = ok && MoveAside(path, moved, error);
  std::size_t movedIn = 0;
  for (; ok && movedIn < files.size(); ++movedIn) {
    const StagedFile& file = files[movedIn];
    if (std::rename(file.temporary.c_str(), file.target.c_str()) != 0) {
      error = "Cannot replace " + file.target + ": " + std::strerror(errno);
      ok = false;
      break;
    }
  }
  if (!ok) {
    for (std::size_t i = 0; i < movedIn; ++i) ::unlink(files[i].target.c_str());
    removeTemporaries(movedIn);
    PutBack(moved);
    return false;
  }
  for (const MovedAside& old : moved) ::unlink(old.aside.c_str());
  return true;
}

bool StageNew(const std::string& path, StagedFile& staged, std::string& error) {
  staged.target = ReplacementTarget(path, error);
  const int descriptor = staged.target.empty() ? -1 : CreateTemporaryBeside(staged.target, staged.temporary, error);
  if (descriptor < 0) return false;
  ::close(descriptor);
  return true;
}

bool StageBeside(const std::string& built, const std::string& path, StagedFile& staged, std::string& error) {
  staged.target = ReplacementTarget(path, error);
  int descriptor = staged.target.empty() ? -1 : CreateTemporaryBeside(staged.target, staged.temporary, error);
  if (descriptor < 0) {
    ::unlink(built.c_str());
    return false;
  }
  // On the same file system the built file simply takes the temporary's name; elsewhere (the
  // target of a link in another place) its bytes are copied.
  const mode_t mode = ModeForReplacement(staged.target);
  if (std::rename(built.c_str(), staged.temporary.c_str()) == 0) {
    ::close(descriptor);
    ::chmod(staged.temporary.c_str(), mode);
    return true;
  }
  int failure = 0;
  const int source = ::open(built.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) failure = errno;
  std::string buffer(kWritePiece, '\0');
  while (failure == 0) {
    const ssize_t got = ::read(source, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) failure = errno;
      break;
    }
    failure = WriteAll(descriptor, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
  }
  if (source >= 0) ::close(source);
  if (::close(descriptor) != 0 && failure == 0) failure = errno;
  ::unlink(built.c_str());
  if (failure == 0) return true;
  error = Reason(staged.target, failure);
  ::unlink(staged.temporary.c_str());
  return false;
}

AtomicFile& AtomicFileSet::Add(const std::string& path) {
  files_.push_back(std::make_unique<AtomicFile>(path));
  return *files_.back();
}

bool AtomicFileSet::Commit(const std::vector<std::string>& dropped) {
  std::vector<StagedFile> staged;
  for (const auto& file : files_) {
    StagedFile one;
    if (!file->Stage(one)) {
      error_ = file->Error();
      for (const StagedFile& done : staged) ::unlink(done.temporary.c_str());
      return false;
    }
    staged.push_back(std::move(one));
  }
  return ReplaceFileSet(staged, dropped, error_);
}

}  // namespace tessaro
