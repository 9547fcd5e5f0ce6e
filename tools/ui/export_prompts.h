#pragma once
// The questions every MapInfo export of the table asks before it writes: where (the save dialog
// on the table's folder) and in which coordinate system (the projection chooser).

#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

class FileGrid;
class TabGrid;

// The save dialog proposing the table's base name + suffix in its folder; nullopt when cancelled.
std::optional<std::string> AskTabPath(const FileGrid& table, std::string_view suffix);
// The projection chooser's clause with outer blanks removed; nullopt when cancelled. The
// chooser offers first the projection the table carries (a MapInfo table's, a .dfn's), else the
// last choice.
std::optional<std::string> AskCoordSys(const TabGrid* table);

// A projection the user picked in the chooser before: its name in the list and its clause.
struct ChosenProjection {
  std::string name;
  std::string clause;  // outer blanks removed
};
// The chooser's most recent choice, asked of nobody; nullopt when nothing was ever chosen or the
// chosen name is no longer in the projection list (its built-in clause is then nobody's choice).
std::optional<ChosenProjection> LastChosenCoordSys();

}  // namespace tessaro
