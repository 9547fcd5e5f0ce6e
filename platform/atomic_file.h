#pragma once
// Replacing a file safely. The new content goes into a temporary file beside the file it
// replaces and takes its name only once every byte was written and the file closed, so a failed
// write (a full disk) never leaves a half-written file in place or harms the old one. Paths are
// bytes as the system takes them: a name that is not UTF-8 is written under that very name.
//
// A path that is a symbolic link replaces the file the link points to and keeps the link; a
// path naming anything but a regular file (a device, a pipe, a folder) is refused.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// A new file written beside the file it is to replace, on the same file system.
struct StagedFile {
  std::string temporary;
  std::string target;  // the regular file replaced (a link's target), or a new file's path
};

// Puts a set of files in place as one: every staged file takes its target's place and the
// dropped paths (old files the new set has no part of) go; or, when any step fails, every old
// file stays as it was. The old files are moved aside first, the new ones moved in, and the old
// ones removed only when all succeeded; on failure the new ones are taken out and the old ones
// put back. The temporaries never stay behind. False, with error naming the file and reason.
bool ReplaceFileSet(const std::vector<StagedFile>& files, const std::vector<std::string>& dropped,
                    std::string& error);

// An empty temporary beside the file writing path replaces, for a writer that needs a file name
// to write to; ReplaceFileSet then puts it in place. False with error set (nothing is left).
bool StageNew(const std::string& path, StagedFile& staged, std::string& error);

// Moves or copies the finished file at built into a temporary beside target (the file writing
// path replaces, see ReplacementTarget), ready for ReplaceFileSet; built is gone afterwards
// either way. False with error set.
bool StageBeside(const std::string& built, const std::string& path, StagedFile& staged, std::string& error);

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
  // Closes the temporary file and hands it over for ReplaceFileSet, which then owns it. False,
  // with Error() set, when this or any write failed (the temporary is then removed).
  bool Stage(StagedFile& staged);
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

// Appends bytes to the end of path (made when missing) as one record: either every byte arrives
// or the file keeps the length it had, so a full disk never leaves a record cut short. False,
// with error naming the file and the reason, when nothing was added.
bool AppendWhole(const std::string& path, std::string_view bytes, std::string& error);

// Files replaced together: each is written through its AtomicFile, and Commit puts them all in
// place or none (ReplaceFileSet).
class AtomicFileSet {
 public:
  // A new member of the set, writing path; its Ok() tells whether it could be opened.
  AtomicFile& Add(const std::string& path);
  // Puts every member in place and removes dropped, or changes nothing. False, with Error() set,
  // when any member failed.
  bool Commit(const std::vector<std::string>& dropped = {});
  const std::string& Error() const { return error_; }

 private:
  std::vector<std::unique_ptr<AtomicFile>> files_;
  std::string error_;
};

}  // namespace tessaro
