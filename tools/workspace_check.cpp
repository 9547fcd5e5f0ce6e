#include "tools/workspace_check.h"

#include <algorithm>
#include <filesystem>

#include "data/table/text_file_reader.h"
#include "foundation/ascii_text.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/my_file.h"
#include "platform/atomic_file.h"

namespace tessaro {
namespace {

constexpr std::string_view kTab = ".tab";

// The extension of path's name, dot included; empty for a name without a dot.
std::string Extension(const std::string& path) {
  std::string folder, name, base, ext;
  SplitPath(path, folder, name, base, ext);
  return ext;
}

// path without the extension of its name; a name without a dot stays whole.
std::string WithoutExtension(const std::string& path) {
  return path.substr(0, path.size() - Extension(path).size());
}

// The folder a re-mapped path names below the destination: its folder as written, with single
// "/" separators, without a leading drive letter and colon or a leading "/".
std::string ScriptFolder(const std::string& remapped) {
  std::string folder, name, base, ext;
  SplitPath(ToForwardSlashes(remapped), folder, name, base, ext);
  const bool drive = folder.size() >= 2 && folder[1] == ':' &&
                     ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z'));
  if (drive) folder.erase(0, 2);
  std::string single;
  for (const char c : folder)
    if (c != '/' || (!single.empty() && single.back() != '/')) single.push_back(c);
  return single;
}

// text as one word of a POSIX shell: in single quotes, each quote of its own written '\''. Every
// other byte stands for itself between single quotes.
std::string ShellQuoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out.push_back(c);
    }
  }
  out.push_back('\'');
  return out;
}

// The comment and the copy source of an entry, by the first case that holds. The source is the
// existing file of that case as it is named here (real letter case), without its extension, so
// that "source.*" takes the whole table.
bool CopyCase(const WorkspaceEntry& entry, const std::string& workspaceFolder, std::string& comment,
              std::string& source) {
  const PathFindings& found = entry.written;
  const std::string path = ToForwardSlashes(entry.path);
  std::string existing;
  if (found.tabExists && !found.relativeTabExists) {
    comment = "# A- has no extension and is a direct listing to a tab file";
    existing = FindExistingFile(path + std::string(kTab));
  } else if (found.relativeExists) {
    comment = "# B- has no extension and is a relaitive folder to a tab file";
    existing = FindExistingFile(workspaceFolder + path);
  } else if (found.relativeTabExists) {
    comment = "# C- has  extension and is a tab file relaitive to base folder ";
    existing = FindExistingFile(workspaceFolder + path + std::string(kTab));
  } else if (found.fileExists && EqualIgnoringCase(Extension(path), kTab)) {
    comment = "# E- has tab extension and is direct listing to a tab file";
    existing = FindExistingFile(path);
  } else {
    return false;
  }
  source = WithoutExtension(existing);
  return !existing.empty();
}

// Where a field lies in its line, and whether it was written in double quotes.
struct FieldSpan {
  std::size_t begin = std::string::npos;
  std::size_t size = 0;
  bool quoted = false;
};

std::string QuotedAlways(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

std::string BareOrQuoted(std::string_view text) {
  std::string out;
  AppendQuotedField(out, text);
  return out;
}

// Field k of line, found with the tokenizer itself as the judge: the first occurrence of the
// field's text, quoted or bare, whose replacement by a probe turns field k into the probe and
// leaves every other field as it was. So a path equal to the table's alias, or the start of
// another field, is never taken for the path field. No span when the field is empty.
FieldSpan LocateField(std::string_view line, int k, SplitRule rule) {
  const std::vector<std::string> fields = SplitFields(line, rule);
  if (k >= static_cast<int>(fields.size()) || fields[static_cast<std::size_t>(k)].empty()) return {};
  const std::string& text = fields[static_cast<std::size_t>(k)];
  // Control characters never occur in a workspace line, so the probe's field is unmistakable.
  const std::string probe = "\x01probe\x02";
  const auto fits = [&](std::size_t at, std::size_t size, const std::string& replacement) {
    std::string changed(line.substr(0, at));
    changed += replacement;
    changed += line.substr(at + size);
    std::vector<std::string> after = SplitFields(changed, rule);
    if (after.size() != fields.size() || after[static_cast<std::size_t>(k)] != probe) return false;
    after[static_cast<std::size_t>(k)] = text;
    return after == fields;
  };
  const std::string quoted = QuotedAlways(text);
  std::size_t quotedAt = line.find(quoted);
  std::size_t bareAt = line.find(text);
  while (quotedAt != std::string::npos || bareAt != std::string::npos) {
    if (quotedAt != std::string::npos && quotedAt <= bareAt) {
      if (fits(quotedAt, quoted.size(), QuotedAlways(probe))) return {quotedAt, quoted.size(), true};
      quotedAt = line.find(quoted, quotedAt + 1);
    } else {
      if (fits(bareAt, text.size(), QuotedAlways(probe))) return {bareAt, text.size(), false};
      bareAt = line.find(text, bareAt + 1);
    }
  }
  return {};
}

}  // namespace

PathFindings FindWorkspacePath(const std::string& path, const std::string& fallbackFolder) {
  PathFindings found;
  if (path.empty()) return found;
  const AFile file(path, fallbackFolder);
  found.fileExists = file.FileFound;
  found.tabExists = file.TabFound;
  found.relativeExists = file.FoundInFallback;
  found.relativeTabExists = file.TabFoundInFallback;
  found.isDirectory = file.IsFolder;
  found.ok = file.AnyFound;
  if (found.ok) found.resolved = file.ResolvedPath;
  return found;
}

std::string RemapPath(std::string_view path, const ReplacementList& list) {
  if (list.columns != 2) return {};
  return ApplyReplacements(path, list.rows);
}

bool IsWorkspacePath(std::string_view path) {
  return path.size() >= 4 && EqualIgnoringCase(path.substr(path.size() - 4), ".wor");
}

WorkspaceCheck CheckWorkspace(const WorkspaceCheckRequest& request) {
  WorkspaceCheck check;
  const FileGrid* table = request.workspace;
  if (!table) return check;
  check.workspacePath = table->path;
  std::string name, base, ext;
  SplitPath(ToForwardSlashes(table->path), check.workspaceFolder, name, base, ext);
  check.rule = table->SelectedRule();
  for (int row = 0; row < table->rowCount; ++row) {
    if (!EqualIgnoringCase(table->CellView(1, row), "table")) continue;
    WorkspaceEntry entry;
    entry.row = row;
    entry.rawLine = table->RawLine(row);
    entry.path = table->Cell(2, row);
    entry.written = FindWorkspacePath(entry.path, check.workspaceFolder);
    entry.remapped = RemapPath(entry.path, request.replacements);
    entry.remappedFindings = FindWorkspacePath(entry.remapped, "");
    if (entry.written.ok) ++check.found;
    if (!entry.remappedFindings.resolved.empty()) ++check.remapped;
    check.entries.push_back(std::move(entry));
  }
  check.destinationFolder =
      request.destinationName.empty() ? CurrentFolderWithSlash() : AFile(request.destinationName, "").Folder;
  check.scriptLines = CopyScriptLines(check, check.destinationFolder);
  return check;
}

std::vector<CellRow> WorkspaceGridRows(const WorkspaceCheck& check) {
  std::vector<CellRow> rows;
  rows.reserve(check.entries.size() + 2);
  rows.emplace_back(SplitFields(kWorkspaceGridHeader));
  const auto put = [](std::vector<std::string>& cells, int first, const PathFindings& found) {
    const auto at = [&](int offset) -> std::string& {
      return cells[static_cast<std::size_t>(first + offset)];
    };
    if (found.fileExists) at(0) = "FileExists";
    if (found.tabExists) at(1) = ".Tab";
    if (found.relativeExists) at(2) = "relative";
    if (found.relativeTabExists) at(3) = "relative .tab";
    if (found.isDirectory) at(4) = "Directory";
    if (found.ok) at(5) = "OK";
    at(6) = found.resolved;
  };
  for (const WorkspaceEntry& entry : check.entries) {
    std::vector<std::string> cells(kWorkspaceGridColumns);
    cells[0] = entry.path;
    put(cells, 1, entry.written);
    cells[8] = entry.remapped;
    put(cells, 9, entry.remappedFindings);
    rows.emplace_back(cells);
  }
  if (check.entries.empty()) rows.emplace_back(std::vector<std::string>(kWorkspaceGridColumns));
  return rows;
}

std::optional<std::string> WorkspaceStatusText(const WorkspaceCheck& check, bool plainCheck,
                                               std::string_view current) {
  const int count = static_cast<int>(check.entries.size());
  if (count == 0) return std::nullopt;
  std::string status(current);
  if (check.remapped < count && plainCheck) status = kNotAllRemapped;
  if (check.found < count) return status + kMissingLinks;
  return std::string(kGoodToGo);
}

std::vector<std::string> CopyScriptLines(const WorkspaceCheck& check, const std::string& destinationFolder) {
  std::string destination = destinationFolder;
  while (destination.size() > 1 && destination.back() == '/') destination.pop_back();
  if (destination == "/") destination.clear();
  std::vector<std::string> lines = {"#!/bin/sh",
                                    "# Copies the tables of a MapInfo workspace into a new folder structure.",
                                    "# Set DESTDIR to the folder the structure goes into.",
                                    "DESTDIR=" + ShellQuoted(destination), "status=0"};
  for (const WorkspaceEntry& entry : check.entries) {
    const std::string target = "\"$DESTDIR\"" + ShellQuoted("/" + ScriptFolder(entry.remapped));
    lines.push_back("mkdir -p -- " + target + " || status=1");
    std::string comment, source;
    if (CopyCase(entry, check.workspaceFolder, comment, source)) {
      lines.push_back(comment);
      // The pattern stays outside the quotes, so that the shell takes every file of the table.
      lines.push_back("cp -- " + ShellQuoted(source) + ".* " + target + " || status=1");
    }
    lines.push_back("# -");
  }
  lines.push_back("exit \"$status\"");
  return lines;
}

std::vector<std::string> FixWorkspaceLines(const LineStore& lines, const std::vector<WorkspaceEntry>& entries,
                                           SplitRule rule) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(lines.Size()));
  for (int i = 0; i < lines.Size(); ++i) out.emplace_back(lines.Line(i));
  for (const WorkspaceEntry& entry : entries) {
    if (entry.remapped.empty() || entry.row < 0 || entry.row >= lines.Size()) continue;
    std::string& line = out[static_cast<std::size_t>(entry.row)];
    if (line != entry.rawLine) continue;
    const FieldSpan span = LocateField(line, 2, rule);
    if (span.begin == std::string::npos) continue;
    line.replace(span.begin, span.size,
                 span.quoted ? QuotedAlways(entry.remapped) : BareOrQuoted(entry.remapped));
  }
  return out;
}

FixedWorkspace FixWorkspace(const std::string& path, const std::vector<WorkspaceEntry>& entries,
                            SplitRule rule) {
  FixedWorkspace fixed;
  TextReadResult read = ReadTextFile(path);
  if (!read.ok) {
    fixed.error = "Unable to read workspace: " + path + "\r\n" + read.error;
    return fixed;
  }
  LineStore lines;
  lines.Adopt(std::move(read.text));
  fixed.lines = FixWorkspaceLines(lines, entries, rule);
  return fixed;
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines, std::string* error) {
  MyFile file(path);
  if (!file.OpenWrite(false)) {
    if (error) *error = path + ": " + file.Error();
    return false;
  }
  bool ok = true;
  for (const std::string& line : lines) ok = ok && file.WriteLine(line);
  // Close moves the new file into place only when every write succeeded.
  ok = file.Close() && ok;
  if (!ok && error) *error = path + ": " + (file.Error().empty() ? std::string("cannot be written") : file.Error());
  return ok;
}

WorkspaceOutputs SaveWorkspaceOutputs(const std::string& savedName, const FixedWorkspace& fixed,
                                      const std::vector<std::string>& scriptLines) {
  WorkspaceOutputs outputs;
  // A workspace that could not be read gives no fixed copy, and its script no copy without it.
  if (!fixed.error.empty()) {
    outputs.errors.push_back(std::string(kUnableToSaveWorkspace) + "\r\n" + fixed.error);
    return outputs;
  }
  std::string workspace;
  for (const std::string& line : fixed.lines) workspace += line + "\r\n";
  // A shell reads a carriage return as part of a word: the script's lines end in LF alone.
  std::string script;
  for (const std::string& line : scriptLines) script += line + "\n";
  const std::string scriptName = CopyScriptName(savedName);
  AtomicFileSet files;
  files.Add(savedName).Write(workspace);
  files.Add(scriptName).Write(script);
  if (!files.Commit()) {
    outputs.errors.push_back(std::string(kUnableToSaveWorkspace) + "\r\n" + files.Error());
    return outputs;
  }
  // Runnable by its owner and everyone who may read it; "sh name" runs it as well.
  std::error_code ignored;
  std::filesystem::permissions(scriptName,
                               std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add, ignored);
  outputs.written = {savedName, scriptName};
  return outputs;
}

std::string NearestExistingFolder(std::string_view path, const std::string& baseFolder) {
  std::string text = ToForwardSlashes(path);
  if (text.empty()) return {};
  const bool absolute = text.starts_with('/') || (text.size() >= 2 && text[1] == ':');
  if (!absolute && !baseFolder.empty()) text = baseFolder + text;
  for (;;) {
    const std::string found = FindExistingFolder(text);
    if (!found.empty()) return found;
    while (!text.empty() && text.back() == '/') text.pop_back();
    const std::size_t slash = text.rfind('/');
    if (slash == std::string::npos) return {};
    text.resize(slash == 0 ? 1 : slash);
  }
}

bool ReadListFile(const std::string& path, FileGrid& table, std::string& error) {
  TextReadResult read = ReadTextFile(path);
  if (!read.ok) {
    error = "Unable to read list file: " + path + "\r\n" + read.error;
    return false;
  }
  FileGrid loaded;
  loaded.path = path;
  loaded.rawLines.Adopt(std::move(read.text));
  loaded.Parse();
  table = std::move(loaded);
  return true;
}

}  // namespace tessaro
