#pragma once
// The coordinate system a data file names for itself, read through GDAL and PROJ, so that the
// projection chooser can offer it first: an EPSG code, a MapInfo clause, an ER Mapper
// projection and datum, or a system's EPSG name.

#include <optional>
#include <string>

namespace tessaro {

struct DataProjection {
  std::string name;    // as GDAL names the system ("NAD83 / Conus Albers")
  std::string clause;  // its MapInfo clause, "CoordSys Earth Projection ..."
  int epsg = 0;        // its EPSG code, 0 when GDAL identifies none
};

// A MapInfo clause ("CoordSys Earth Projection 9, 74, ...", with or without the word CoordSys
// and its Bounds). None when GDAL cannot read it or it is no earth projection.
std::optional<DataProjection> ProjectionOfClause(const std::string& clause);
// An EPSG code.
std::optional<DataProjection> ProjectionOfEpsg(int code);
// A system's EPSG name ("GDA94 / MGA zone 54"), an "EPSG:n" text or WKT.
std::optional<DataProjection> ProjectionOfText(const std::string& text);
// An ER Mapper header's Projection and Datum ("NUTM16" and "WGS84", "MGA53" and "GDA94",
// "GEODETIC" and "NAD83", "EPSG:5070" and "EPSG:5070"). None for "RAW" and for names neither we
// nor GDAL know.
std::optional<DataProjection> ProjectionOfErm(const std::string& projection, const std::string& datum);

// True when GDAL reads both clauses as the same system (axis order aside).
bool SameCoordinateSystem(const std::string& clause, const std::string& other);

}  // namespace tessaro
