#pragma once
// File descriptions and paths. Paths use "/" as the only separator; a folder text ends with
// "/" and is joined to a name directly. Every existence test of a derived name (path + ".tab",
// a sibling file, a name beside a table) goes through FindExistingPath, which also finds the
// file when only the letter case differs ("LINE.TAB" for "line.tab").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaro {

// A path split into its parts, with where and whether it exists worked out when it is set.
// The flags describe the file system at that moment and are not refreshed; a caller that
// changes Path calls ResolvePathInfo again. Open ResolvedPath: it carries the real letter case.
class AFile {
 public:
  AFile() = default;
  AFile(const std::string& path, const std::string& fallbackFolder) { SetPath(path, fallbackFolder); }

  // Sets the path and fallback folder, resolves them, takes the date stamp, forgets the size.
  void SetPath(const std::string& path, const std::string& fallbackFolder);
  // True when Ext equals ext ignoring case; ext carries its dot (".tab").
  bool HasExt(std::string_view ext) const;
  // True when Path names an existing file, ignoring letter case (a folder does not count).
  bool Exists() const;
  // The file's size in bytes, read on the first call after SetPath and kept (0 when missing).
  std::int64_t Size() const;

  std::string Path;
  std::string Drive;          // "C:" when Folder starts with a letter and a colon, else empty
  std::string Folder;         // up to and with the last "/", or the fallback or current folder
  std::string FolderNoDrive;  // Folder without Drive
  std::string Name;
  std::string BaseName;  // the name before its last dot; empty without a dot
  std::string Ext;       // from the last dot, dot included; empty without a dot
  std::string FallbackFolder;
  std::string ResolvedPath;  // the last existing candidate; empty when none exists
  bool IsFolder = false;
  bool FileFound = false;
  bool FolderFound = false;
  bool TabFound = false;
  bool FoundInFallback = false;
  bool TabFoundInFallback = false;
  bool AnyFound = false;
  std::string DateStamp;  // FileDateStamp with seconds, taken when the path is set
  mutable std::int64_t SizeBytes = 0;
  mutable bool SizeKnown = false;
};

// Fills AFile's parts and flags from its Path and FallbackFolder. Candidates in order (the last
// existing one wins): the path, path + ".tab", fallback + path, fallback + path + ".tab".
// ResolvedPath keeps its old value when none exists. Backslashes in Path count as "/".
void ResolvePathInfo(AFile& file);
// Folder + base name + ending as text; a name without a dot is used whole ("archive.tab").
std::string SiblingPath(const AFile& file, std::string_view ending);
// The same path as a new, resolved AFile with an empty fallback folder.
AFile SiblingFile(const AFile& file, std::string_view ending);

// Splits path at its last "/" into folder (with the "/") and name, and the name at its last dot
// into base name and extension (with the dot). No "/" gives an empty folder; no dot gives an
// empty base name and extension; a trailing "/" gives an empty name.
void SplitPath(std::string_view path, std::string& folder, std::string& name, std::string& baseName,
               std::string& ext);

// The path with every backslash turned into "/" (Windows paths found inside data files).
std::string ToForwardSlashes(std::string_view path);
// The existing file or folder path names: path itself, else the same path with "\" read as "/"
// and each part matched ignoring letter case (the first match in name order). Empty when none.
std::string FindExistingPath(std::string_view path);
// FindExistingPath limited to files, or to folders.
std::string FindExistingFile(std::string_view path);
std::string FindExistingFolder(std::string_view path);
// The overwrite question of a tool whose output (found ignoring case) exists: "Output file
// Exists!" with shownName, title "Confirm overwrite file", OK and Cancel. True when nothing is
// there or the user chose OK.
bool MayWriteOutput(const std::string& path, const std::string& shownName);

// Names in folder matching mask (wildcards * and ?, letter case ignored; "*.*" matches every
// name), files and folders, hidden entries excluded, sorted by name ignoring case; with
// fullPath each is prefixed by folder and "/". At most limit names (-1 for all). nullopt when
// folder is empty; an empty list when it cannot be read.
std::optional<std::vector<std::string>> ListFiles(const std::string& folder, const std::string& mask,
                                                  bool fullPath, int limit);
// The path up to and with its last "/" when it names an existing file; else "".
std::string FolderOfExistingFile(const std::string& path);

// The file's last-write local time as "yyyymmdd_hhnnss" (withSeconds) or "yyyymmdd_hhnn";
// empty when it cannot be opened for reading or is a folder.
std::string FileDateStamp(const std::string& path, bool withSeconds);
// Path, drive, folder, name, base name, extension, date stamp and size joined by commas; a field
// holding a comma, a double quote or a character up to 32 is quoted with inner quotes doubled.
// CR LF is appended with lineEnd.
std::string FileInfoCsvLine(const AFile& file, bool lineEnd);
// The line of one file in a file list: FileInfoCsvLine of path with its parts split from the
// text as given (nothing is resolved, so a list of many files in one folder costs one look-up
// each; a name without a dot is its own base name) and the date stamp and size of the file it
// names, found ignoring case when the exact name is missing (empty and 0 when none).
std::string FileListCsvLine(std::string_view path, bool lineEnd);
// The header line of a file list, without its line end.
inline constexpr char kFileListHeader[] = "Link,Drive,Path,File,FileNoExt,Ext,Date,Size";

// text after replacing every pair's first text by its second, ignoring ASCII letter case, all
// occurrences left to right without rescanning replaced text; pairs apply in order, each to
// the previous result; an empty first text changes nothing.
std::string ApplyReplacements(std::string_view text,
                              const std::vector<std::pair<std::string, std::string>>& pairs);

// Start a command line (program and arguments split by blanks and double quotes, never through
// a shell), detached. False and the message "Unable to run '<command line>'" when it fails;
// an empty line gives false without a message.
bool RunProgram(const std::string& commandLine);
bool RunDetachedProgram(const std::string& commandLine);
// Opens program's file with arguments (split like a command line) when it exists; no report.
void OpenWith(const AFile& program, const std::string& arguments);
// The desktop's opener for Path (a document or a web address) when it is not empty; no report.
void RunFile(const AFile& file);
// Puts Name on the clipboard and shows the file (or its nearest existing folder, walking up no
// further than the root) in the file manager.
void ShowInExplorer(const AFile& file);
// Opens an existing file with the desktop's opener; "Unable to open file: <path>" on failure.
void OpenFile(const AFile& file);
// Opens an existing file in the text editor; on failure "Unable to run '<editor> "<path>"'" and
// then "Unable to open file: <path>".
void OpenInTextEditor(const AFile& file);
// Starts a terminal in the folder of an existing file, detached;
// "Unable to start command prompt! <folder>" on failure.
void OpenCommandPrompt(const AFile& file);

}  // namespace tessaro
