#pragma once
// The questions every MapInfo export of the table asks before it writes: where (the save dialog
// on the table's folder) and in which coordinate system (the projection chooser).

#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

class FileGrid;

// The save dialog proposing the table's base name + suffix in its folder; nullopt when cancelled.
std::optional<std::string> AskTabPath(const FileGrid& table, std::string_view suffix);
// The projection chooser's clause with outer blanks removed; nullopt when cancelled.
std::optional<std::string> AskCoordSys();
// The clause the chooser opens with (its most recent choice, else its built-in clause), asked
// of nobody, with outer blanks removed.
std::string InitialCoordSys();

}  // namespace tessaro
