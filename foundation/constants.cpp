#include "foundation/constants.h"

namespace tessaro {

const std::array<const char*, kStatNameCount> StatNames = {
    "sum", "sd", "cv", "mean", "median", "min", "max", "range", "outliers",
    "count", "nulls", "total", "width", "precision", "floats", "ints", "strings", "type"};

const std::array<const char*, 3> TypeNames = {"Integer", "Float", "String"};

const char* const BadFileNameChars = "//:*?<>|";
const char* const BadNameChars = "//:*?<> |.!@#$%^&*()-+";

// Site-specific folder pairs belong to the user's settings; only the ending row ships.
const std::vector<std::pair<std::string, std::string>> FolderPairs = {{"", ""}};

const std::array<const char*, 6> TemHeaderKeys = {
    "\"MEM:\",Read", "\"LINE TX:\",TxLine", "\"LINE RX:\",RxLine", "\"Tx1:\",Tx1", "\"Tx1:\",Tx2", ""};

const std::array<const char*, 5> LutNames = {"luPSEUDO", "luPSEUDO_inv", "luRAINBOW", "luRAINBOW_inv",
                                             "luGREY"};

const std::array<const char*, 10> MapInfoTypeNames = {"dummy", "Char ", "Integer", "Smallint", "Decimal ",
                                                      "Float", "Date",  "Logical", "Time",     "DateTime"};

const std::array<const char*, 5> ImageExtensions = {".bmp", ".jpg", ".gif", ".tif", ".png"};

namespace {
constexpr ProductRow kTessaro{"TessaroV2", "Tessaro", "For vewing text Files, CSV, TAB, TEM, LAS, DAT/DFN"};
}  // namespace

// Rows 0, 2 and 3 belong to sibling products this program never selects; they repeat row 1.
const std::array<ProductRow, 4> ProductTable = {kTessaro, kTessaro, kTessaro, kTessaro};

namespace {
const ProductRow& ProductAt(int tag) {
  if (tag < 0 || tag >= static_cast<int>(ProductTable.size())) tag = kApplicationTag;
  return ProductTable[static_cast<std::size_t>(tag)];
}
}  // namespace

const char* ProductCode(int tag) { return ProductAt(tag).code; }
const char* ProductName(int tag) { return ProductAt(tag).name; }
const char* ProductDescription(int tag) { return ProductAt(tag).description; }

}  // namespace tessaro
