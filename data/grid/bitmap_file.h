#pragma once
// Pictures saved as Windows bitmaps of 24 bits per pixel, through a temporary file moved into
// place, so a failed save leaves the old file as it was.

#include <string>

class QImage;

namespace tessaro {

class AtomicFile;

// Writes image as a 24-bit bitmap (bottom-up, uncompressed) over path; a picture with an alpha
// channel is written as its colours. False, with error naming the file and the reason,
// when it could not be written.
bool SaveBitmapFile(const QImage& image, const std::string& path, std::string& error);
// The same bitmap written into out, the file writing path, which the caller puts in place
// (alone or with other files of a set). False with error set.
bool WriteBitmapFile(const QImage& image, AtomicFile& out, const std::string& path, std::string& error);

}  // namespace tessaro
