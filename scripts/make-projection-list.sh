#!/bin/sh
# Writes the program's own projection list (data/mapinfo/projections/tessaro.prj) from EPSG definitions,
# using GDAL's export of each system as a MapInfo CoordSys clause. Each member line is the
# name (with "\p" and the EPSG code, as such lists carry it), the projection type, the datum,
# the unit code (7: metres) and the projection's parameters. Lines end with CR LF.
#   usage: scripts/make-projection-list.sh [output]
set -eu
out=${1:-$(dirname "$0")/../data/mapinfo/projections/tessaro.prj}
command -v gdalsrsinfo >/dev/null || { echo "gdalsrsinfo (gdal-bin) is needed" >&2; exit 1; }

# One member line: name, EPSG code.
member() {
  clause=$(gdalsrsinfo -o mapinfo "EPSG:$2" | tr -d "'\r" | grep 'Earth Projection')
  params=${clause#*Earth Projection }
  # The unit of projected systems comes as its quoted name; the list form holds its code.
  case "$params" in
    *'"m"'*) params=$(printf '%s' "$params" | sed 's/"m"/7/') ;;
    *'"'*) echo "unexpected unit in EPSG:$2: $params" >&2; exit 1 ;;
  esac
  printf '"%s\\p%s", %s\r\n' "$1" "$2" "$params"
}

category() { printf '"--- %s ---"\r\n' "$1"; }
blank() { printf '\r\n'; }

{
  category "Longitude / Latitude"
  member "Longitude / Latitude (GDA94)" 4283
  member "Longitude / Latitude (GDA2020)" 7844
  member "Longitude / Latitude (WGS 84)" 4326
  blank
  category "Map Grid of Australia (GDA94)"
  for zone in 49 50 51 52 53 54 55 56; do member "MGA Zone $zone (GDA94)" "283$zone"; done
  blank
  category "Map Grid of Australia (GDA2020)"
  for zone in 49 50 51 52 53 54 55 56; do member "MGA Zone $zone (GDA2020)" "78$zone"; done
  blank
  category "Universal Transverse Mercator (WGS 84)"
  for zone in 49 50 51 52 53 54 55 56; do member "UTM Zone ${zone}S (WGS 84)" "327$zone"; done
  blank
} >"$out.tmp"
mv "$out.tmp" "$out"
