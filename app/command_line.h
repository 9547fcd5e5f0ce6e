#pragma once
// The main window's command line: the process's arguments as one text, and what that text asks.

#include <string>
#include <vector>

namespace tessaro {

// One argument as it is; several joined with one blank between each two (a path with blanks
// given unquoted arrives in pieces); "" for none.
std::string CommandLineText(const std::vector<std::string>& arguments);

// The program's arguments (without the program itself), set once by the entry point; empty
// until then. Tests set their own.
const std::vector<std::string>& ProcessArguments();
void SetProcessArguments(std::vector<std::string> arguments);

enum class CommandLineRequest { OpenFile, HeaderOnly, Clipboard, Last, MissingFile, Nothing };
// What a command-line text asks for, the first rule that applies winning: a file it names
// (fileExists), "/header" as one of its blank-separated words, the whole text "/clipboard" or
// "/last" (ASCII case ignored), nothing for an empty text, else a file that is not there.
CommandLineRequest ReadCommandLine(const std::string& text, bool fileExists);

}  // namespace tessaro
