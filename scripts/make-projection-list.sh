#!/bin/sh
# Writes the program's own projection list (data/mapinfo/projections/tessaro.prj) from EPSG definitions,
# using GDAL's export of each system as a MapInfo CoordSys clause. Each member line is the
# name (with "\p" and the EPSG code, as such lists carry it), the projection type, the datum,
# the unit code (7: metres) and the projection's parameters. Lines end with CR LF.
#
# The systems are taken from PROJ's EPSG database by name: the UTM zones of seven datums, the
# common national grids and the US state planes in metres, grouped by region. A system that GDAL
# cannot write as a MapInfo clause is left out and named on stderr. Lon/lat on RGF93 is left out:
# MapInfo's datum 33 that GDAL writes for it is GRS 80 alone, which reads back as no datum.
#   usage: scripts/make-projection-list.sh [output]
set -eu
out=${1:-$(dirname "$0")/../data/mapinfo/projections/tessaro.prj}
command -v gdalsrsinfo >/dev/null || { echo "gdalsrsinfo (gdal-bin) is needed" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "sqlite3 is needed" >&2; exit 1; }
db=
for folder in $(projinfo --searchpaths 2>/dev/null) /usr/share/proj; do
  if [ -f "$folder/proj.db" ]; then db=$folder/proj.db; break; fi
done
[ -n "$db" ] || { echo "PROJ's proj.db was not found" >&2; exit 1; }

# One member line: name, EPSG code.
member() {
  clause=$(gdalsrsinfo -o mapinfo "EPSG:$2" 2>/dev/null | tr -d "'\r" | grep 'Earth Projection') || {
    echo "left out, no MapInfo clause: EPSG:$2 $1" >&2
    return 0
  }
  params=${clause#*Earth Projection }
  # The unit of projected systems comes as its quoted name; the list form holds its code.
  case "$params" in
    *'"m"'*) params=$(printf '%s' "$params" | sed 's/"m"/7/') ;;
    *'"'*) echo "left out, unit is not metres: EPSG:$2 $1" >&2; return 0 ;;
  esac
  printf '"%s\\p%s", %s\r\n' "$1" "$2" "$params"
}

category() { printf '"--- %s ---"\r\n' "$1"; }
blank() { printf '\r\n'; }

# Current (not deprecated) EPSG projected systems whose name matches the SQL pattern, as
# "code|name" lines.
systems() {
  sqlite3 "$db" "select code, name from projected_crs where auth_name = 'EPSG' and deprecated = 0
                 and name like '$1' and name not like '%(%' order by code"
}

# UTM-style zones of one datum as members named "<Grid> Zone <zone> (<datum>)", ordered north
# before south and by zone number: datum, SQL pattern, grid word.
zones() {
  systems "$2" | awk -F'|' '{
      zone = $2; sub(/.* zone /, "", zone)
      hemisphere = zone ~ /S$/ ? 1 : 0
      number = zone; sub(/[NS]$/, "", number)
      printf "%d %03d %s %s\n", hemisphere, number, $1, zone
    }' | sort | while read -r _ _ code zone; do
    member "$3 Zone $zone ($1)" "$code"
  done
}

# The EPSG systems of the given codes, each under its EPSG name.
named() {
  for code in "$@"; do
    name=$(sqlite3 "$db" "select name from projected_crs where auth_name = 'EPSG' and code = '$code'")
    member "$name" "$code"
  done
}

{
  category "Longitude / Latitude"
  member "Longitude / Latitude (GDA94)" 4283
  member "Longitude / Latitude (GDA2020)" 7844
  member "Longitude / Latitude (WGS 84)" 4326
  member "Longitude / Latitude (NAD83)" 4269
  member "Longitude / Latitude (NAD27)" 4267
  member "Longitude / Latitude (ETRS89)" 4258
  member "Longitude / Latitude (SIRGAS 2000)" 4674
  member "Longitude / Latitude (OSGB36)" 4277
  member "Longitude / Latitude (NZGD2000)" 4167
  blank
  category "Australia - Map Grid of Australia (GDA94)"
  zones GDA94 'GDA94 / MGA zone %' MGA
  blank
  category "Australia - Map Grid of Australia (GDA2020)"
  zones GDA2020 'GDA2020 / MGA zone %' MGA
  blank
  category "Europe - National Grids"
  named 27700 2154
  blank
  category "Europe - UTM (ETRS89)"
  zones ETRS89 'ETRS89 / UTM zone %' UTM
  blank
  category "New Zealand - National Grid"
  named 2193
  blank
  category "North America - National and Regional Grids"
  named 5070 5069 3070 3071
  blank
  category "North America - UTM (NAD83)"
  zones NAD83 'NAD83 / UTM zone %' UTM
  blank
  category "North America - UTM (NAD27)"
  zones NAD27 'NAD27 / UTM zone %' UTM
  blank
  category "North America - US State Planes (NAD83, metres)"
  # Alaska zone 1 (26931) is an oblique Mercator that does not come back from a MapInfo clause.
  sqlite3 "$db" "select p.code, p.name from projected_crs p join conversion c
                 on p.conversion_auth_name = c.auth_name and p.conversion_code = c.code
                 where p.auth_name = 'EPSG' and p.deprecated = 0 and p.name like 'NAD83 / %'
                 and c.name like 'SPCS83 %(meters)' and p.code != '26931' order by p.name" |
    while IFS='|' read -r code name; do member "$name" "$code"; done
  blank
  category "South America - UTM (SIRGAS 2000)"
  zones "SIRGAS 2000" 'SIRGAS 2000 / UTM zone %' UTM
  blank
  category "World - UTM (WGS 84)"
  zones "WGS 84" 'WGS 84 / UTM zone %' UTM
  blank
} >"$out.tmp"
mv "$out.tmp" "$out"
