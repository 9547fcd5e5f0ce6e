#pragma once
// The window-free part of opening a file: the large-file prompt and what its answer does, and
// the open dialog's settings.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/prompts.h"

namespace tessaro {

// A file larger than this (in bytes) is loaded only after the large-file prompt.
inline constexpr std::int64_t kLargeFilePromptSize = 50'000'000;
inline constexpr const char* kLargeFileTitle = "Large File Warning!";

// The prompt's text for a file of size bytes; nullopt when such a file loads without asking.
std::optional<std::string> LargeFilePromptText(std::int64_t size);

// What a load goes on with after the prompt (or without one).
struct LargeFileDecision {
  bool load = true;                // false: nothing is loaded and nothing changes
  std::optional<bool> headerOnly;  // whether this load reads the header only; nullopt: as "Load Header Only" says
};

// The decision for a file of size bytes and the prompt's answer (not looked at when there was no
// prompt). Yes loads the whole file as the table, whatever its size: statistics, plots and tools
// all read the table, so one that held only its first lines would describe a few rows as the
// file; No loads the header only; any other answer loads nothing.
LargeFileDecision DecideLargeFile(std::int64_t size, PromptAnswer answer);

// Why a file cannot be opened as a table: the message saying so, or nullopt when it can. An empty
// file (no byte can be read) and a binary file (a NUL byte within the first three lines of its
// first 4,096 bytes, without a UTF-16 byte-order mark) cannot; the kinds read by their own readers (MapInfo, .con, .ipd, .hst,
// .bi^) are not looked into. Neither can a folder, nor a file that cannot be opened for reading
// (OpenFailureMessage). A missing file is left to the caller.
std::optional<std::string> UnreadableInputMessage(const std::string& path);

// The message for a file that could not be opened for reading, by the system's error number
// (errno): no permission, a folder, or the system's own words for the rest.
std::string OpenFailureMessage(const std::string& path, int error);

// The message for a log that was read and refused for problem (a sentence or two in plain words).
std::string RefusedFileMessage(const std::string& path, const std::string& problem);

// True for a path whose file a table reads as a LAS log (by its ".las" extension, in any case).
bool IsLasPath(const std::string& path);

// The message for a path named on the command line that is no file: a folder is called one.
std::string MissingFileMessage(const std::string& path);

// The open dialog: title "Open File", default suffix "csv" and the filter of the supported files,
// each pattern in lower and upper case; folder and file name as given.
FileDialogRequest OpenDialogRequest(const std::string& folder, const std::string& fileName);

}  // namespace tessaro
