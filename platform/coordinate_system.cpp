#include "platform/coordinate_system.h"

#include <cpl_conv.h>
#include <ogr_srs_api.h>
#include <proj.h>

#include <charconv>
#include <cstring>

#include "platform/mitab_internal.h"

namespace tessaro {

namespace {

using mitab_detail::SrsPtr;

// A match below this is another system that merely shares the projection or the datum.
constexpr int kLeastConfidence = 70;

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

int EpsgOfRoot(OGRSpatialReferenceH srs) {
  const char* authority = OSRGetAuthorityName(srs, nullptr);
  const char* code = OSRGetAuthorityCode(srs, nullptr);
  if (!authority || !code || !mitab_detail::EqualsNoCase(authority, "EPSG")) return 0;
  int value = 0;
  std::from_chars(code, code + std::strlen(code), value);
  return value;
}

// The EPSG system srs is, by its authority or else by GDAL's best match; 0 when none.
int IdentifyEpsg(OGRSpatialReferenceH srs, std::string& name) {
  if (const int code = EpsgOfRoot(srs)) return code;
  int count = 0;
  int* confidence = nullptr;
  OGRSpatialReferenceH* matches = OSRFindMatches(srs, nullptr, &count, &confidence);
  int code = 0;
  if (count > 0 && confidence[0] >= kLeastConfidence) {
    code = EpsgOfRoot(matches[0]);
    if (code) name = OSRGetName(matches[0]) ? OSRGetName(matches[0]) : name;
  }
  OSRFreeSRSArray(matches);
  CPLFree(confidence);
  return code;
}

std::optional<DataProjection> Describe(OGRSpatialReferenceH srs) {
  if (!srs || OSRIsLocal(srs)) return std::nullopt;
  DataProjection projection;
  if (const char* name = OSRGetName(srs)) projection.name = name;
  projection.epsg = IdentifyEpsg(srs, projection.name);
  // MapInfo's clause of the system as an EPSG definition names it, so the datum is one the
  // driver knows by name.
  SrsPtr forClause(OSRClone(srs));
  mitab_detail::UseDriverDatumNames(forClause.get());
  char* clause = nullptr;
  const bool exported = OSRExportToMICoordSys(forClause.get(), &clause) == OGRERR_NONE && clause;
  if (exported) projection.clause = clause;
  CPLFree(clause);
  if (!exported || projection.clause.find("Earth Projection") == std::string::npos) return std::nullopt;
  if (projection.clause.rfind("CoordSys", 0) != 0) projection.clause = "CoordSys " + projection.clause;
  if (projection.name.empty() || projection.name == "unnamed" || projection.name == "unknown")
    projection.name = projection.clause;
  return projection;
}

// An EPSG code found by the system's name in PROJ's database; 0 when none matches exactly.
int EpsgOfName(const std::string& name) {
  PJ_CONTEXT* context = proj_context_create();
  const PJ_TYPE types[] = {PJ_TYPE_PROJECTED_CRS, PJ_TYPE_GEOGRAPHIC_2D_CRS};
  PJ_OBJ_LIST* found = proj_create_from_name(context, "EPSG", name.c_str(), types, 2, false, 1, nullptr);
  int code = 0;
  if (found && proj_list_get_count(found) > 0) {
    PJ* crs = proj_list_get(context, found, 0);
    if (const char* id = crs ? proj_get_id_code(crs, 0) : nullptr) std::from_chars(id, id + std::strlen(id), code);
    proj_destroy(crs);
  }
  proj_list_destroy(found);
  proj_context_destroy(context);
  return code;
}

// Zone number after a prefix ("NUTM16" after "NUTM"); 0 when the rest is no zone.
int ZoneAfter(const std::string& text, std::string_view prefix) {
  if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size()) return 0;
  int zone = 0;
  const char* first = text.data() + prefix.size();
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), zone);
  return error == std::errc() && end == text.data() + text.size() && zone >= 1 && zone <= 60 ? zone : 0;
}

// ER Mapper's names of the common datums and the EPSG bases of their systems: the geographic
// system, and the first code of the north and south UTM (or MGA/AMG) zones (0: none).
struct ErmDatum {
  const char* name;
  int geographic;
  int north;
  int south;
};
constexpr ErmDatum kErmDatums[] = {
    {"WGS84", 4326, 32600, 32700}, {"NAD83", 4269, 26900, 0},  {"NAD27", 4267, 26700, 0},
    {"GDA94", 4283, 0, 28300},     {"GDA2020", 7844, 0, 7800}, {"ETRS89", 4258, 25800, 0},
    {"AGD66", 4202, 0, 20200},     {"AGD84", 4203, 0, 20300},
};

}  // namespace

std::optional<DataProjection> ProjectionOfClause(const std::string& clause) {
  const std::string body = mitab_detail::ClauseBody(clause);
  if (body.empty()) return std::nullopt;
  mitab_detail::EnsureGdal();
  const mitab_detail::QuietGdal quiet;
  SrsPtr srs = mitab_detail::SrsFromClause(clause);
  if (!srs) return std::nullopt;
  std::optional<DataProjection> projection = Describe(srs.get());
  // The table's own clause is the one to write back, whatever GDAL would make of it.
  if (projection) projection->clause = "CoordSys " + body;
  return projection;
}

std::optional<DataProjection> ProjectionOfEpsg(int code) {
  if (code <= 0) return std::nullopt;
  mitab_detail::EnsureGdal();
  const mitab_detail::QuietGdal quiet;
  SrsPtr srs(OSRNewSpatialReference(nullptr));
  if (OSRImportFromEPSG(srs.get(), code) != OGRERR_NONE) return std::nullopt;
  return Describe(srs.get());
}

std::optional<DataProjection> ProjectionOfText(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t\r\n");
  const std::string trimmed = text.substr(first, last - first + 1);
  mitab_detail::EnsureGdal();
  const mitab_detail::QuietGdal quiet;
  const std::string upper = Upper(trimmed);
  if (upper.rfind("EPSG:", 0) == 0 || upper.rfind("PROJCS[", 0) == 0 || upper.rfind("GEOGCS[", 0) == 0 ||
      upper.rfind("PROJCRS[", 0) == 0 || upper.rfind("GEOGCRS[", 0) == 0) {
    SrsPtr srs(OSRNewSpatialReference(nullptr));
    if (OSRSetFromUserInput(srs.get(), trimmed.c_str()) != OGRERR_NONE) return std::nullopt;
    return Describe(srs.get());
  }
  return ProjectionOfEpsg(EpsgOfName(trimmed));
}

std::optional<DataProjection> ProjectionOfErm(const std::string& projection, const std::string& datum) {
  const std::string proj = Upper(projection);
  const std::string dat = Upper(datum);
  if (proj.rfind("EPSG:", 0) == 0) return ProjectionOfText(proj);
  if (proj.empty() || proj == "RAW" || proj.rfind("LOCAL", 0) == 0) return std::nullopt;
  for (const ErmDatum& known : kErmDatums) {
    if (dat != known.name) continue;
    if (proj == "GEODETIC") return ProjectionOfEpsg(known.geographic);
    int zone = 0;
    if (known.north && (zone = ZoneAfter(proj, "NUTM"))) return ProjectionOfEpsg(known.north + zone);
    if (known.south && (zone = ZoneAfter(proj, "SUTM"))) return ProjectionOfEpsg(known.south + zone);
    if (known.south && (zone = ZoneAfter(proj, known.south == 28300 || known.south == 7800 ? "MGA" : "AMG")))
      return ProjectionOfEpsg(known.south + zone);
  }
  // Other names, from GDAL's own table of ER Mapper systems where it has one.
  mitab_detail::EnsureGdal();
  const mitab_detail::QuietGdal quiet;
  SrsPtr srs(OSRNewSpatialReference(nullptr));
  if (OSRImportFromERM(srs.get(), proj.c_str(), dat.c_str(), "METERS") != OGRERR_NONE) return std::nullopt;
  return Describe(srs.get());
}

bool SameCoordinateSystem(const std::string& clause, const std::string& other) {
  mitab_detail::EnsureGdal();
  const mitab_detail::QuietGdal quiet;
  SrsPtr a = mitab_detail::SrsFromClause(clause);
  SrsPtr b = mitab_detail::SrsFromClause(other);
  if (!a || !b) return false;
  const char* options[] = {"IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES",
                           "CRITERION=EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS", nullptr};
  return OSRIsSameEx(a.get(), b.get(), options);
}

}  // namespace tessaro
