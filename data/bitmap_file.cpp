#include "data/bitmap_file.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "platform/atomic_file.h"

namespace tessaro {

bool SaveBitmapFile(const QImage& image, const std::string& path, std::string& error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "BMP");
  // Qt writes 24 bits per pixel for an opaque 32-bit picture.
  const QImage opaque = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  if (!writer.write(opaque)) {
    error = "Cannot write " + path + ": " + writer.errorString().toStdString();
    return false;
  }
  AtomicFile out(path);
  if (out.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) && out.Commit()) return true;
  error = out.Error().empty() ? "Cannot write " + path : out.Error();
  return false;
}

}  // namespace tessaro
