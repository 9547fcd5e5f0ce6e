#include "tools/colour_bar_export.h"

#include "foundation/field_type.h"

namespace tessaro {

ColourBarFiles ColourBarFileNames(const std::string& folder, const std::string& baseName,
                                  const std::string& colourColumn) {
  const std::string base = folder + baseName + "_CBar_" + SanitiseName(colourColumn);
  return {base + ".bmp", SanitiseFileName(base + ".tab", 3)};
}

std::string ColourBarRegistration(const std::string& imageName) {
  return "!table\r\n"
         "!version 300\r\n"
         "!charset WindowsLatin1\r\n"
         "\r\n"
         "Definition Table\r\n"
         "  File \"" +
         imageName +
         "\"\r\n"
         "  Type \"RASTER\"\r\n"
         "  (0,1) (0,0) Label \"Pt 1\",\r\n"
         "  (1,1) (1,0) Label \"Pt 2\",\r\n"
         "  (0,0) (0,1) Label \"Pt 3\"\r\n"
         "  CoordSys NonEarth Units \"m\"\r\n"
         "  Units \"m\"\r\n";
}

}  // namespace tessaro
