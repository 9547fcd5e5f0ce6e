#pragma once
// The readers that FileGrid::Parse hands a table to, by the kind of file Load found from its
// extension. Each works on the table's raw lines and rows after they were split.
//
// Parse calls them in this order: LAS (in place of the split), DFN, NAM, TEM. The LAS reader
// lives in las_reader.cpp and the TEM reader in tem_file.cpp.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

class FileGrid;
class LineStore;
struct FieldType;

// One field that an ASEG-GDF definition declares.
struct DfnField {
  std::string name;        // trimmed, at most 255 bytes
  std::string format;      // trimmed, without its element count ("F12.4"), at most 64 bytes
  std::int64_t count = 1;  // elements (20 for "20F12.4"), saturated far above any real count
  std::string recordType;  // the text between "RT=" and ";" of the line that declared it
  std::string attributes;  // trimmed, what follows the format ("NULL=-99,UNIT=m,NAME=Easting")

  // The trimmed value of a KEY=VALUE attribute (key compared ignoring case); "" when absent.
  std::string Attribute(std::string_view key) const;
  // The null the field declares: its NULL= attribute, else a number standing alone first among
  // the attributes (as "F10.2:-999999.99,NAME=E" declares it); "" when none.
  std::string Null() const;

  // The field named "RT" holds each record's type.
  bool IsRecordTypeField() const;
};

// The fields declared by the lines of a definition, in their order. A line declares the fields
// that follow the ";" after its "RT=" record type, each as NAME:FORMAT[:ATTRIBUTES] and parted
// by ";"; "COMM" lines are comments; "END DEFN" ends the definition.
std::vector<DfnField> ParseDfnFields(const LineStore& lines);
std::vector<DfnField> ParseDfnFields(const std::vector<std::string_view>& lines);

// The lines of a definition that declare no column of its data, kept so that a definition
// written for the same data can carry them on: before, the lines ahead of "END DEFN" that are
// no field lines (the comment record's definition, free text); after, every line after it (the
// projection and datum records' definitions). Blank lines are left out.
struct DfnOtherLines {
  std::vector<std::string> before;
  std::vector<std::string> after;
};
DfnOtherLines DfnLinesWithoutFields(const LineStore& lines);

// The name of element k (from 1) of a field of count elements, as the table's columns are named:
// the name itself for one element, else NAME_01 ... zero-padded to the count's digits.
std::string DfnElementName(const std::string& name, std::int64_t k, std::int64_t count);

// A definition opened on its own lists at most this many names; one attached to a data file
// lists at most this many or as many as its longest data line can hold, whichever is more.
inline constexpr std::int64_t kMaxDefinitionNames = 100000;

// The names after expansion, or -1 past `limit`: read before anything is allocated.
std::int64_t CountDfnNames(const std::vector<DfnField>& fields, std::int64_t limit);

// Adds the names and types of fields; a field with an element count (20F12.4) adds numbered
// names NAME_01 ... NAME_20.
void AddDfnNames(const std::vector<DfnField>& fields, std::vector<std::string>& names,
                 std::vector<FieldType>& types);

// Tells the user that the definition at path declares more than limit names and is not used.
void RefuseDfnNames(const std::string& path, std::int64_t limit);

// The first blank-separated token of a data record (blanks are spaces and tabs).
std::string_view FirstToken(std::string_view line);

// A LAS log's rows: curve names, units, then the data (see las_reader.h).
void ReadLasTable(FileGrid& table);
// A definition file opened on its own: its fields (ParseDfnFields) become the table's names
// (AddDfnNames); one declaring more than kMaxDefinitionNames is refused with a message.
void ReadDfnDefinitions(FileGrid& table);
// Every raw line of a name list joins the names, empty lines included.
void ReadNamNames(FileGrid& table);
// A TEM file's table with its TEMHeader (see tem_file.h).
void ReadTemTable(FileGrid& table);

}  // namespace tessaro
