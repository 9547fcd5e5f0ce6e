#pragma once
// The workspace checker. A MapInfo workspace (.wor) opens tables by their paths; the checker
// lists every one, tells whether and how it is found on this machine, re-maps it through a
// find/replace list and tells the same of the re-mapped path. From that it builds the shell
// script that copies the found tables into a new folder structure and the workspace text with the
// re-mapped paths. Nothing here needs a window: the "Workspace" page shows what it returns.
//
// Paths written in a workspace may be Windows paths: a backslash is read as "/" and every part
// is found ignoring letter case (AFile). A drive letter or UNC prefix that does not exist here
// is what the find/replace list is for.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/table/file_grid.h"
#include "foundation/comma_text.h"
#include "platform/cell_row.h"

namespace tessaro {

// The result grid: 16 columns under this header.
inline constexpr int kWorkspaceGridColumns = 16;
inline constexpr const char* kWorkspaceGridHeader =
    "Entry,File,.Tab,relative,rel_.tab,dir,OK,OKtext,F_Entry,F_File,F.Tab,Frelative,Frel_.tab,Fdir,FOK,"
    "FOKtext";

// The status texts of a check.
inline constexpr const char* kNotAllRemapped = "Not all files could be re-mapped";
inline constexpr const char* kMissingLinks = " - WORKSPACE HAS MISSING FILE LINKS!!!";
inline constexpr const char* kGoodToGo = "Workspace is good to go";
// The first line of every failed save of a fixed workspace; the reason follows.
inline constexpr const char* kUnableToSaveWorkspace = "Unable To Save Workspace!";
// "Save Workspace" before anything was fixed.
inline constexpr const char* kNothingFixedMessage =
    "Nothing to save: the fixed workspace is empty. Press \"FIX WORKSPACE\" first.";

// How one path was found. resolved is the last candidate that exists, in this order: the path
// itself (file or folder), path + ".tab", fallback + path, fallback + path + ".tab"; empty when
// none does.
struct PathFindings {
  bool fileExists = false;
  bool tabExists = false;
  bool relativeExists = false;
  bool relativeTabExists = false;
  bool isDirectory = false;
  bool ok = false;
  std::string resolved;
};

// Finds path with fallbackFolder (ending in "/", or empty) for the relative candidates. An
// empty path finds nothing.
PathFindings FindWorkspacePath(const std::string& path, const std::string& fallbackFolder);

// A find/replace list: its rows below the fixed first row, and how many columns it has.
struct ReplacementList {
  int columns = 2;
  std::vector<std::pair<std::string, std::string>> rows;
};

// path after every row of list in order, each replacing all occurrences of its find text by its
// replacement, ignoring letter case; a row with an empty find text changes nothing. A list
// that has not exactly two columns gives "".
std::string RemapPath(std::string_view path, const ReplacementList& list);

// One table the workspace opens: a row whose second field is "table" (ignoring case).
struct WorkspaceEntry {
  int row = 0;          // the table row, which is also the index of the line it came from
  std::string rawLine;  // that line as read
  std::string path;     // the third field: the path as written (E)
  PathFindings written;
  std::string remapped;  // R
  PathFindings remappedFindings;
};

struct WorkspaceCheckRequest {
  const FileGrid* workspace = nullptr;  // the loaded workspace
  ReplacementList replacements;
  // The name the fixed workspace is saved under (N); empty for a check that saves nothing, whose
  // copy script then targets the process's current folder.
  std::string destinationName;
};

struct WorkspaceCheck {
  std::string workspacePath;    // P, as the workspace was opened
  std::string workspaceFolder;  // W, the folder of P ending in "/"
  SplitRule rule;               // how the workspace's lines were split into fields
  std::vector<WorkspaceEntry> entries;
  int found = 0;     // entries whose written path was found
  int remapped = 0;  // entries whose re-mapped path was found
  std::string destinationFolder;
  std::vector<std::string> scriptLines;
};

// True when path ends in ".wor", ignoring case.
bool IsWorkspacePath(std::string_view path);

// Every entry of the workspace in row order, found, re-mapped and found again, with the copy
// script. A null workspace gives an empty check.
WorkspaceCheck CheckWorkspace(const WorkspaceCheckRequest& request);

// The result grid's rows: the header, then one row of 16 cells per entry (one empty row when
// there is none).
std::vector<CellRow> WorkspaceGridRows(const WorkspaceCheck& check);

// The status line after a check: nullopt (keep current) without entries. plainCheck is the
// check that saves nothing, the only one that says "Not all files could be re-mapped".
std::optional<std::string> WorkspaceStatusText(const WorkspaceCheck& check, bool plainCheck,
                                               std::string_view current);

// The lines of the POSIX shell script that copies the entries' tables into destinationFolder:
// for each entry a folder made with "mkdir -p" and, where its table is found here, "cp" of every
// file of the table; every path single-quoted whatever bytes it holds, folders joined by one "/".
// The script goes on after a failed command and ends with status 1 when any failed.
std::vector<std::string> CopyScriptLines(const WorkspaceCheck& check, const std::string& destinationFolder);

// The fixed workspace: lines, with each entry's own line carrying its re-mapped path in place of
// the written one (quoted as it was; an empty re-mapped path keeps the written one). A line that
// no longer equals the entry's raw line is left as it is, and so is every other line.
std::vector<std::string> FixWorkspaceLines(const LineStore& lines, const std::vector<WorkspaceEntry>& entries,
                                           SplitRule rule);

struct FixedWorkspace {
  std::vector<std::string> lines;
  std::string error;  // set when the workspace file could not be read
};
// FixWorkspaceLines over the workspace file at path, read as the table was read.
FixedWorkspace FixWorkspace(const std::string& path, const std::vector<WorkspaceEntry>& entries,
                            SplitRule rule);

// The name proposed for the fixed copy of workspace P, and for the copy script saved with N.
inline std::string FixedWorkspaceName(const std::string& workspacePath) {
  return workspacePath + "_FIXED_.wor";
}
inline std::string CopyScriptName(const std::string& savedName) { return savedName + "_copy.sh"; }

// Writes lines with CR LF ends through a file beside path moved into place. False when that
// failed, with the path and the reason in error when given; an earlier file then stays as it was.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines, std::string* error = nullptr);

// The files "Test Relative Paths" writes, as one set: the fixed workspace at savedName (CR LF
// lines) and the copy script beside it (LF lines, made executable). Either both replace their
// files or neither does; the failure is one error text, "Unable To Save Workspace!" and the
// reason. A fixed workspace whose file could not be read writes neither (an empty copy would
// pass for a fix).
struct WorkspaceOutputs {
  std::vector<std::string> written;
  std::vector<std::string> errors;
};
WorkspaceOutputs SaveWorkspaceOutputs(const std::string& savedName, const FixedWorkspace& fixed,
                                      const std::vector<std::string>& scriptLines);

// The folder a path names or lies in, walking up to the first folder that exists here (found
// ignoring case, backslashes read as "/"). A relative path is taken inside baseFolder. Empty
// when no folder of it exists.
std::string NearestExistingFolder(std::string_view path, const std::string& baseFolder);

// Reads a find/replace list file into table (default split: as wide and as long as the file).
// False with error set when the file cannot be read; table is then untouched.
bool ReadListFile(const std::string& path, FileGrid& table, std::string& error);

}  // namespace tessaro
