// The file system the driver writes a table's files through. The driver makes many small writes,
// seeks and read-backs per feature; here they land in a cache of large pages held in memory,
// and a page reaches its file in one write when it has to make room, when another handle opens
// the file or when the file is closed. So a table of any size goes straight to disk in large writes, holding
// only the cache, with no copy of the whole table in memory. The driver checks none of its
// writes; a write that fails here is kept and handed to the table's completion.

#include <cpl_vsi.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <unordered_map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/mitab_internal.h"

namespace tessaro::mitab_detail {

namespace {

// Without its leading "/", a real path follows the prefix.
constexpr const char* kPrefix = "/vsitessaro_writeback/";
constexpr std::size_t kPageSize = std::size_t{256} << 10;
constexpr std::size_t kMostPagesHeld = 128;  // 32 MB per open file

class WriteBackFile;

// What the open files and their failed writes are, by path, for stat and for the completion.
struct Registry {
  std::mutex mutex;
  std::map<std::string, WriteBackFile*> open;
  std::map<std::string, std::string> failures;
};

Registry& Files() {
  static Registry* registry = new Registry;  // outlives every file, at exit too
  return *registry;
}

class WriteBackFile {
 public:
  WriteBackFile(int descriptor, std::string path, std::uint64_t size, bool writable, bool append)
      : descriptor_(descriptor),
        path_(std::move(path)),
        size_(size),
        diskSize_(size),
        writable_(writable),
        append_(append) {}

  ~WriteBackFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }

  WriteBackFile(const WriteBackFile&) = delete;
  WriteBackFile& operator=(const WriteBackFile&) = delete;

  const std::string& path() const { return path_; }
  std::uint64_t size() const { return size_; }
  // Why the first write, read or resize that failed did; "" when none did.
  const std::string& failure() const { return failure_; }

  std::size_t Read(void* buffer, std::size_t size, std::size_t count) {
    if (size == 0 || count == 0) return 0;
    const std::uint64_t wanted = static_cast<std::uint64_t>(size) * count;
    const std::uint64_t available = size_ > position_ ? size_ - position_ : 0;
    auto* to = static_cast<char*>(buffer);
    const std::uint64_t done = ForEachPiece(std::min(wanted, available), [&](Page& page, std::size_t in,
                                                                             std::uint64_t done, std::size_t step) {
      // Bytes past what the page holds were never written: they read as zeros.
      const std::size_t held = page.validEnd > in ? std::min(step, page.validEnd - in) : 0;
      std::memcpy(to + done, page.bytes.get() + in, held);
      std::memset(to + done + held, 0, step - held);
    });
    if (done < wanted) endReached_ = true;
    return static_cast<std::size_t>(done / size);
  }

  std::size_t Write(const void* buffer, std::size_t size, std::size_t count) {
    if (!writable_ || size == 0 || count == 0) return 0;
    if (append_) position_ = size_;
    const auto* from = static_cast<const char*>(buffer);
    const std::uint64_t done = ForEachPiece(static_cast<std::uint64_t>(size) * count, [&](Page& page, std::size_t in,
                                                                                          std::uint64_t done,
                                                                                          std::size_t step) {
      if (in > page.validEnd) std::memset(page.bytes.get() + page.validEnd, 0, in - page.validEnd);
      std::memcpy(page.bytes.get() + in, from + done, step);
      page.validEnd = std::max(page.validEnd, in + step);
      page.dirty = true;
    });
    size_ = std::max(size_, position_);
    return static_cast<std::size_t>(done / size);
  }

  int Seek(vsi_l_offset offset, int whence) {
    switch (whence) {
      case SEEK_SET: position_ = offset; break;
      case SEEK_CUR: position_ += offset; break;
      case SEEK_END: position_ = size_ + offset; break;
      default: errno = EINVAL; return -1;
    }
    endReached_ = false;
    return 0;
  }

  vsi_l_offset Tell() const { return position_; }
  int Eof() const { return endReached_ ? 1 : 0; }

  // The driver asks for a flush after each record; the pages reach the file when they make room
  // and when the file closes (or another handle opens it), which is all a flush must ensure here.
  int Flush() const { return failed_ ? -1 : 0; }

  // Writes every changed page to the file.
  int WriteBackAll() {
    std::vector<std::uint64_t> order = held_;
    std::sort(order.begin(), order.end());
    for (std::uint64_t index : order) WriteBack(index, *pages_[index]);
    return failed_ ? -1 : 0;
  }

  int Truncate(vsi_l_offset size) {
    if (!writable_) return -1;
    WriteBackAll();
    for (std::uint64_t index : held_) Release(index);
    held_.clear();
    if (::ftruncate(descriptor_, static_cast<off_t>(size)) != 0) return Failed("resize", errno);
    size_ = diskSize_ = size;
    return failed_ ? -1 : 0;
  }

  int Close() {
    int result = writable_ ? WriteBackAll() : 0;
    if (::close(descriptor_) != 0 && result == 0) result = Failed("write", errno);
    descriptor_ = -1;
    return result;
  }

 private:
  struct Page {
    std::unique_ptr<char[]> bytes;
    std::size_t validEnd = 0;  // bytes from the page's start that hold the file's content
    bool dirty = false;
    std::uint64_t lastUse = 0;
  };

  int Failed(const char* doing, int error) {
    if (!failed_) failure_ = std::string("Cannot ") + doing + " " + path_ + ": " + std::strerror(error);
    failed_ = true;
    return -1;
  }

  // Walks length bytes from the position page by page, calling visit(page, offset in the page,
  // bytes visited before, bytes of this page) and moving the position past them; the bytes
  // visited, fewer when a page could not be read.
  template <class Visit>
  std::uint64_t ForEachPiece(std::uint64_t length, const Visit& visit) {
    std::uint64_t done = 0;
    while (done < length) {
      Page* page = Hold(position_ / kPageSize);
      if (!page) break;
      const std::size_t in = static_cast<std::size_t>(position_ % kPageSize);
      const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(length - done, kPageSize - in));
      visit(*page, in, done, step);
      done += step;
      position_ += step;
    }
    return done;
  }

  // The page of that index, read from the file when it is not held; null when it cannot be read.
  Page* Hold(std::uint64_t index) {
    if (lastPage_ && lastIndex_ == index) {
      lastPage_->lastUse = ++clock_;
      return lastPage_;
    }
    if (auto found = pages_.find(index); found != pages_.end()) {
      found->second->lastUse = ++clock_;
      lastIndex_ = index;
      lastPage_ = found->second.get();
      return lastPage_;
    }
    if (held_.size() >= kMostPagesHeld) {
      const auto oldest = std::min_element(held_.begin(), held_.end(), [&](std::uint64_t a, std::uint64_t b) {
        return pages_[a]->lastUse < pages_[b]->lastUse;
      });
      WriteBack(*oldest, *pages_[*oldest]);
      Release(*oldest);
      held_.erase(oldest);
    }
    auto page = std::make_unique<Page>();
    if (spare_.empty()) {
      page->bytes.reset(new char[kPageSize]);
    } else {
      page->bytes = std::move(spare_.back());
      spare_.pop_back();
    }
    const std::uint64_t start = index * kPageSize;
    if (start < diskSize_) {
      const std::size_t onDisk = static_cast<std::size_t>(std::min<std::uint64_t>(kPageSize, diskSize_ - start));
      while (page->validEnd < onDisk) {
        const ssize_t got = ::pread(descriptor_, page->bytes.get() + page->validEnd, onDisk - page->validEnd,
                                    static_cast<off_t>(start + page->validEnd));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
          Failed("read", got < 0 ? errno : EIO);
          spare_.push_back(std::move(page->bytes));
          return nullptr;
        }
        page->validEnd += static_cast<std::size_t>(got);
      }
    }
    page->lastUse = ++clock_;
    lastIndex_ = index;
    lastPage_ = page.get();
    pages_[index] = std::move(page);
    held_.push_back(index);
    return lastPage_;
  }

  void WriteBack(std::uint64_t index, Page& page) {
    if (!page.dirty) return;
    page.dirty = false;
    const std::uint64_t start = index * kPageSize;
    std::size_t written = 0;
    while (written < page.validEnd) {
      const ssize_t put = ::pwrite(descriptor_, page.bytes.get() + written, page.validEnd - written,
                                   static_cast<off_t>(start + written));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        Failed("write", put < 0 ? errno : EIO);
        return;
      }
      written += static_cast<std::size_t>(put);
    }
    diskSize_ = std::max(diskSize_, start + page.validEnd);
  }

  void Release(std::uint64_t index) {
    const auto page = pages_.find(index);
    if (page->second.get() == lastPage_) lastPage_ = nullptr;
    spare_.push_back(std::move(page->second->bytes));
    pages_.erase(page);
  }

  int descriptor_;
  std::string path_;
  std::uint64_t position_ = 0;
  std::uint64_t size_;      // the file's size as its writer sees it
  std::uint64_t diskSize_;  // how much of it is in the file
  bool writable_;
  bool append_;
  bool endReached_ = false;
  bool failed_ = false;
  std::string failure_;
  std::uint64_t clock_ = 0;
  std::unordered_map<std::uint64_t, std::unique_ptr<Page>> pages_;  // the pages held, by index in the file
  std::vector<std::uint64_t> held_;                                  // their indexes
  std::uint64_t lastIndex_ = 0;
  Page* lastPage_ = nullptr;  // the page used last, found again without a look-up
  std::vector<std::unique_ptr<char[]>> spare_;
};

std::string RealPath(const char* name) { return std::string("/") + name; }

void* OpenFile(void*, const char* name, const char* access) {
  const std::string mode(access ? access : "r");
  const bool plus = mode.find('+') != std::string::npos;
  int flags = O_CLOEXEC;
  bool writable = true, append = false;
  switch (mode.empty() ? 'r' : mode[0]) {
    case 'w': flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case 'a': flags |= O_RDWR | O_CREAT; append = true; break;
    default:
      flags |= plus ? O_RDWR : O_RDONLY;
      writable = plus;
      break;
  }
  const std::string path = RealPath(name);
  Registry& files = Files();
  std::lock_guard lock(files.mutex);
  // A second handle on a file being written sees what the first has written.
  if (auto open = files.open.find(path); open != files.open.end()) open->second->WriteBackAll();
  const int descriptor = ::open(path.c_str(), flags, 0666);
  if (descriptor < 0) return nullptr;
  struct stat status{};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
    ::close(descriptor);
    errno = error;
    return nullptr;
  }
  auto* file = new WriteBackFile(descriptor, path, static_cast<std::uint64_t>(status.st_size), writable, append);
  files.open[path] = file;
  return file;
}

int StatFile(void*, const char* name, VSIStatBufL* status, int) {
  const std::string path = RealPath(name);
  struct stat plain{};
  if (::stat(path.c_str(), &plain) != 0) return -1;
  status->st_mode = plain.st_mode;
  status->st_size = plain.st_size;
  status->st_mtime = plain.st_mtime;
  // A file being written is as large as its writer has made it, written back or not.
  Registry& files = Files();
  std::lock_guard lock(files.mutex);
  if (auto open = files.open.find(path); open != files.open.end())
    status->st_size = static_cast<off_t>(std::max<std::uint64_t>(open->second->size(), status->st_size));
  return 0;
}

int CloseFile(void* handle) {
  auto* file = static_cast<WriteBackFile*>(handle);
  const int result = file->Close();
  {
    Registry& files = Files();
    std::lock_guard lock(files.mutex);
    if (auto open = files.open.find(file->path()); open != files.open.end() && open->second == file)
      files.open.erase(open);
    if (!file->failure().empty()) files.failures.emplace(file->path(), file->failure());
  }
  delete file;
  return result;
}

void Install() {
  VSIFilesystemPluginCallbacksStruct* callbacks = VSIAllocFilesystemPluginCallbacksStruct();
  callbacks->open = OpenFile;
  callbacks->stat = StatFile;
  callbacks->close = CloseFile;
  callbacks->tell = [](void* file) { return static_cast<WriteBackFile*>(file)->Tell(); };
  callbacks->seek = [](void* file, vsi_l_offset offset, int whence) {
    return static_cast<WriteBackFile*>(file)->Seek(offset, whence);
  };
  callbacks->read = [](void* file, void* buffer, std::size_t size, std::size_t count) {
    return static_cast<WriteBackFile*>(file)->Read(buffer, size, count);
  };
  callbacks->write = [](void* file, const void* buffer, std::size_t size, std::size_t count) {
    return static_cast<WriteBackFile*>(file)->Write(buffer, size, count);
  };
  callbacks->eof = [](void* file) { return static_cast<WriteBackFile*>(file)->Eof(); };
  callbacks->flush = [](void* file) { return static_cast<WriteBackFile*>(file)->Flush(); };
  callbacks->truncate = [](void* file, vsi_l_offset size) {
    return static_cast<WriteBackFile*>(file)->Truncate(size);
  };
  VSIInstallPluginHandler(kPrefix, callbacks);
  VSIFreeFilesystemPluginCallbacksStruct(callbacks);
}

}  // namespace

std::string WriteBackPath(const std::string& absolutePath) {
  static std::once_flag once;
  std::call_once(once, Install);
  const std::size_t from = absolutePath.find_first_not_of('/');
  return kPrefix + (from == std::string::npos ? std::string() : absolutePath.substr(from));
}

std::string TakeWriteBackFailure(const std::string& folder) {
  Registry& files = Files();
  std::lock_guard lock(files.mutex);
  std::string failure;
  const std::string within = folder + "/";
  for (auto entry = files.failures.lower_bound(within);
       entry != files.failures.end() && entry->first.compare(0, within.size(), within) == 0;) {
    if (failure.empty()) failure = entry->second;
    entry = files.failures.erase(entry);
  }
  return failure;
}

}  // namespace tessaro::mitab_detail
