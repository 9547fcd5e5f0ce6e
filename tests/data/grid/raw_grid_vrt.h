#pragma once
// GDAL as the independent reader of .grd cells: a raw VRT over the file (512-byte header, float32
// little-endian cells, row 0 first), optionally filtered by a 3 x 3 kernel.

#include <gdal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace tessaro::test {

// The VRT text of a .grd file's cells; kernel (9 coefficients, rows as GDAL shows them) adds a
// KernelFilteredSource instead of the plain raw band.
inline std::string RawGrdVrt(const std::string& grd, int columns, int rows, const std::vector<int>& kernel = {}) {
  const std::string size = "rasterXSize=\"" + std::to_string(columns) + "\" rasterYSize=\"" + std::to_string(rows) + "\"";
  const std::string raw = "<SourceFilename relativeToVRT=\"0\">" + grd +
                          "</SourceFilename><ImageOffset>512</ImageOffset><PixelOffset>4</PixelOffset>"
                          "<LineOffset>" + std::to_string(4 * columns) + "</LineOffset><ByteOrder>LSB</ByteOrder>";
  if (kernel.empty())
    return "<VRTDataset " + size + "><VRTRasterBand dataType=\"Float32\" band=\"1\" subClass=\"VRTRawRasterBand\">" +
           raw + "</VRTRasterBand></VRTDataset>";
  // The filtered source reads a second VRT: the raw band of the same file.
  const std::string inner = grd + ".raw.vrt";
  WriteFileBytes(inner, RawGrdVrt(grd, columns, rows));
  std::string coefficients;
  for (const int k : kernel) coefficients += (coefficients.empty() ? "" : " ") + std::to_string(k);
  return "<VRTDataset " + size + "><VRTRasterBand dataType=\"Float32\" band=\"1\"><KernelFilteredSource>"
         "<SourceFilename relativeToVRT=\"0\">" + inner + "</SourceFilename><SourceBand>1</SourceBand>"
         "<Kernel normalized=\"0\"><Size>3</Size><Coefs>" + coefficients + "</Coefs></Kernel>"
         "</KernelFilteredSource></VRTRasterBand></VRTDataset>";
}

// The cells GDAL reads through the VRT, row 0 first; empty when GDAL cannot open or read it.
inline std::vector<float> GdalCells(const std::string& grd, int columns, int rows, const std::vector<int>& kernel = {}) {
  GDALAllRegister();
  const std::string vrt = grd + (kernel.empty() ? ".vrt" : ".kernel.vrt");
  WriteFileBytes(vrt, RawGrdVrt(grd, columns, rows, kernel));
  GDALDatasetH dataset = GDALOpen(vrt.c_str(), GA_ReadOnly);
  if (!dataset) return {};
  std::vector<float> cells(static_cast<std::size_t>(columns) * rows);
  const CPLErr error = GDALRasterIO(GDALGetRasterBand(dataset, 1), GF_Read, 0, 0, columns, rows, cells.data(),
                                    columns, rows, GDT_Float32, 0, 0);
  GDALClose(dataset);
  return error == CE_None ? cells : std::vector<float>();
}

}  // namespace tessaro::test
