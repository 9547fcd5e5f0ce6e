#pragma once
// The names a written file gives its columns, one rule per output format, used by every writer
// of that format. Each rule replaces the characters its format refuses by "_", names an empty
// name, and then makes the names unique (ignoring letter case, as readers of both formats
// compare them) by "_2", "_3"... after the later of two names that clash.

#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// ASEG-GDF field names: a definition line reads a name up to the first ":" and splits its lines
// at blanks, commas, ";" and "=", so those, quotes, control bytes, brackets of every kind and
// the characters of "/:*?<>|.!@#$%^&*-+" become "_"; an empty name becomes "FIELD". Names keep
// their length.
std::vector<std::string> GdfFieldNames(const std::vector<std::string>& names);

// LAS mnemonics: the mnemonic ends at the curve line's first "." and the description starts at
// its ":", the "~A" line is split at blanks and commas, and a line starting with "#" or "~" is a
// comment or a section; so ".", ":", ",", quotes and bytes up to 32 become "_", and a leading "#"
// or "~" too; an empty name becomes "CURVE". Names keep their length.
std::vector<std::string> LasMnemonics(const std::vector<std::string>& names);

// One LAS mnemonic cleaned as LasMnemonics cleans it, without the uniqueness.
std::string LasMnemonic(std::string_view name);

// A LAS data cell holding text: blanks (bytes up to 32), commas and double quotes become "_",
// so that the cell stays one value of its line for any LAS reader.
std::string LasTextCell(std::string_view cell);

// names made unique ignoring ASCII case: a name already taken gets the first free "_2", "_3"...
std::vector<std::string> UniqueNames(std::vector<std::string> names);

}  // namespace tessaro
