#!/bin/sh
# Regenerates the .tab fixtures from their handwritten .mif/.mid sources with GDAL's own writer,
# so the reading tests do not depend on the program's writer. Run from any folder.
set -e
cd "$(dirname "$0")"
for mif in features_mga53 lines_lonlat; do
  rm -f "$mif.tab" "$mif.dat" "$mif.map" "$mif.id" "$mif.ind"
  ogr2ogr -f "MapInfo File" "$mif.tab" "$mif.mif"
done
# One point and one line on each datum. GDAL's own writer turns AGD66 and AGD84 into WGS 84 unless
# the datum carries the name its datum list uses, so those two are given it.
for datum in 12 13 116 1001 1002; do
  rm -f "datum_$datum.tab" "datum_$datum.dat" "datum_$datum.map" "datum_$datum.id" "datum_$datum.ind"
  case $datum in
    12) srs=Australian_Geodetic_Datum_66 ;;
    13) srs=Australian_Geodetic_Datum_84 ;;
    *) srs= ;;
  esac
  if [ -n "$srs" ]; then
    ogr2ogr -f "MapInfo File" -a_srs "PROJCS[\"unnamed\",GEOGCS[\"unnamed\",DATUM[\"$srs\",SPHEROID[\"Australian\",6378160,298.25]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",135],PARAMETER[\"scale_factor\",0.9996],PARAMETER[\"false_easting\",500000],PARAMETER[\"false_northing\",10000000],UNIT[\"metre\",1]]" "datum_$datum.tab" "datum_$datum.mif"
  else
    ogr2ogr -f "MapInfo File" "datum_$datum.tab" "datum_$datum.mif"
  fi
done
