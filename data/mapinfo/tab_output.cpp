#include "data/mapinfo/tab_output.h"

#include <QString>
#include <algorithm>

#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "platform/atomic_file.h"
#include "platform/prompts.h"
#include "platform/text_codec.h"

namespace tessaro {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

std::string TypeName(int code) {
  return code >= 1 && code < static_cast<int>(MapInfoTypeNames.size()) ? MapInfoTypeNames[code]
                                                                       : MapInfoTypeNames[0];
}

std::string FieldLine(const FieldType& field, DecimalStyle style) {
  std::string line = "    ";
  line.append(field.name).append(" ").append(TypeName(field.typeCode));
  if (field.typeCode == kFieldChar) {
    line.append("(").append(std::to_string(field.width)).append(")");
  } else if (field.typeCode == kFieldDecimal) {
    line.append("(").append(std::to_string(field.width)).append(style == DecimalStyle::Spaced ? ", " : ",");
    line.append(std::to_string(field.precision)).append(")");
  }
  return line.append(" ;");
}

// Bytes that are not UTF-8 are taken as Latin-1, so the document is always UTF-8.
std::string Utf8(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : DisplayText(bytes).toUtf8().toStdString();
}

// 13 decimals without padding: KML forbids blanks inside a tuple (a latitude between -10 and 10
// padded to 17 characters would carry one).
std::string CoordinatePair(const GeoPoint& point) {
  return FloatText(point.longitude, 0, 13) + "," + FloatText(point.latitude, 0, 13) + " ";
}

}  // namespace

std::string TabHeaderText(const std::vector<FieldType>& fields, DecimalStyle style,
                          std::string_view charset) {
  std::string text;
  const auto add = [&text](std::string_view line) {
    text += line;
    text += kLineEnd;
  };
  add("!table");
  add("!version 300");
  add(std::string("!charset ").append(charset));
  add("");
  add("Definition Table");
  add(std::string("  Type NATIVE Charset \"").append(charset).append("\""));
  add(std::string("  Fields ").append(std::to_string(fields.size())));
  for (const FieldType& field : fields) add(FieldLine(field, style));
  return text;
}

std::string DeclaredTabHeader(mitab_handle dataset, DecimalStyle style, std::string_view charset) {
  std::vector<FieldType> declared;
  const int count = mitab_c_get_field_count(dataset);
  for (int i = 0; i < count; ++i) {
    FieldType field;
    field.name = mitab_c_get_field_name(dataset, i);
    field.typeCode = mitab_c_get_field_type(dataset, i);
    field.width = mitab_c_get_field_width(dataset, i);
    field.precision = mitab_c_get_field_precision(dataset, i);
    declared.push_back(std::move(field));
  }
  // A MapInfo table holds at least one column: the library gives a table without fields a
  // column "FID" of the feature numbers, and the header must declare what the .dat holds.
  if (declared.empty()) {
    FieldType fid;
    fid.name = "FID";
    fid.typeCode = kFieldInteger;
    declared.push_back(std::move(fid));
  }
  return TabHeaderText(declared, style, charset);
}

bool FinishTab(MitabDatasetPtr table, DecimalStyle style, std::string_view charset) {
  mitab_c_set_tab_text(table.get(), DeclaredTabHeader(table.get(), style, charset));
  return mitab_c_close(table.release());
}

int WrittenFieldWidth(const FieldType& field, std::size_t longestBytes) {
  constexpr std::size_t kLargestCharWidth = 254;
  if (field.typeCode != kFieldChar) return field.width;
  return std::max(field.width, static_cast<int>(std::min(longestBytes, kLargestCharWidth)));
}

std::string MapInfoFieldName(std::string_view text) {
  std::string name;
  name.reserve(std::min(text.size(), kMaxFieldNameLength));
  for (std::size_t i = 0; i < text.size() && name.size() < kMaxFieldNameLength; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A name may not start with a digit.
    const bool digit = c >= '0' && c <= '9';
    const bool kept = (digit && !name.empty()) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    name.push_back(kept ? static_cast<char>(c) : '_');
    // The continuation bytes of a UTF-8 character belong to the "_" just written.
    if (c >= 0xC0)
      while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
  }
  return name;
}

std::string ClaimMapInfoName(FieldNameSet& taken, std::string_view text) {
  return taken.Claim(MapInfoFieldName(text));
}

std::vector<std::string> WrittenFieldNames(const std::vector<FieldType>& fields) {
  std::vector<std::string> names;
  FieldNameSet taken;
  for (const FieldType& field : fields)
    names.push_back(ClaimMapInfoName(taken, field.name));
  return names;
}

bool ReplaceFileText(const std::string& path, std::string_view text) {
  // Our text files end their lines with CR LF.
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) bytes.push_back('\r');
    bytes.push_back(text[i]);
  }
  AtomicFile file(path);
  if (file.Write(bytes) && file.Commit()) return true;
  ShowMessage(file.Error());
  return false;
}

TabBounds WidenedBounds(const MinMax& x, const MinMax& y, double margin) {
  const double rx = x.Range();
  const double ry = y.Range();
  return {y.max + margin * ry, y.min - margin * ry, x.max + margin * rx, x.min - margin * rx};
}

std::string XmlEscaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string KmlGroundOverlay(std::string_view name, std::string_view href,
                             const std::array<GeoPoint, 4>& corners) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text +=
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\" "
      "xmlns:kml=\"http://www.opengis.net/kml/2.2\" xmlns:atom=\"http://www.w3.org/2005/Atom\">\n";
  text += "<GroundOverlay>\n";
  text += "\t<name>" + XmlEscaped(Utf8(name)) + "</name>\n";
  text += "\t<Icon>\n";
  text += "\t\t<href>" + XmlEscaped(Utf8(href)) + "</href>\n";
  text += "\t\t<viewBoundScale>0.75</viewBoundScale>\n";
  text += "\t</Icon>\n";
  text += "\t<gx:LatLonQuad>\n";
  text += "\t\t<coordinates>\n";
  text += "\t\t\t";
  for (const GeoPoint& corner : corners) text += CoordinatePair(corner);
  text += "\n\t\t</coordinates>\n";
  text += "\t</gx:LatLonQuad>\n";
  text += "</GroundOverlay>\n";
  text += "</kml>\n";
  return text;
}

MeshAxisCore FindMeshCore(double origin, const std::vector<double>& widths) {
  double before = 0.0;  // the sum of the widths ahead of the candidate run
  for (std::size_t first = 0; first + 1 < widths.size(); ++first) {
    std::size_t end = first + 1;
    while (end < widths.size() && widths[end] == widths[first]) ++end;
    if (end - first >= 2) {
      double length = 0.0;
      for (std::size_t i = first; i < end; ++i) length += widths[i];
      return {origin + before, length, widths[first]};
    }
    before += widths[first];
  }
  return {origin, 0.0, 0.0};
}

std::vector<double> MeshNodes(double origin, const std::vector<double>& widths, int direction) {
  std::vector<double> nodes;
  nodes.reserve(widths.size() + 1);
  double sum = 0.0;
  nodes.push_back(direction > 0 ? origin + sum : origin - sum);
  for (const double width : widths) {
    sum += width;
    nodes.push_back(direction > 0 ? origin + sum : origin - sum);
  }
  return nodes;
}

}  // namespace tessaro
