#pragma once
// The one place where the program's colour values (0x00BBGGRR, red in the low byte) meet Qt's.

#include <QColor>
#include <QRgb>
#include <cstdint>

namespace tessaro {

// The opaque Qt colour of a colour value; the top byte is ignored.
inline QRgb ToQRgb(std::uint32_t colour) {
  return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
              static_cast<int>((colour >> 16) & 0xFF));
}
inline QColor ToQColor(std::uint32_t colour) { return QColor(ToQRgb(colour)); }

// The colour value of a Qt colour; alpha is dropped.
inline std::uint32_t FromQRgb(QRgb rgb) {
  return static_cast<std::uint32_t>(qRed(rgb)) | (static_cast<std::uint32_t>(qGreen(rgb)) << 8) |
         (static_cast<std::uint32_t>(qBlue(rgb)) << 16);
}
inline std::uint32_t FromQColor(const QColor& colour) { return FromQRgb(colour.rgb()); }

}  // namespace tessaro
