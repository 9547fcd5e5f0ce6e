#!/bin/sh
# Regenerates the .tab fixtures from their handwritten .mif/.mid sources with GDAL's own writer,
# so the reading tests do not depend on the program's writer. Run from any folder.
set -e
cd "$(dirname "$0")"
for mif in features_mga53 lines_lonlat; do
  rm -f "$mif.tab" "$mif.dat" "$mif.map" "$mif.id" "$mif.ind"
  ogr2ogr -f "MapInfo File" "$mif.tab" "$mif.mif"
done
