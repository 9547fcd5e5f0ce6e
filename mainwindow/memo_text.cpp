#include "mainwindow/memo_text.h"

#include <QStringDecoder>

#include "platform/text_codec.h"

namespace tessaro {
namespace {

// The characters looked at for a comma before a memo's text counts as comma-separated.
constexpr int kCommaSearchLength = 100;

}  // namespace

MemoEncoding MemoEncodingOf(std::string_view bytes) {
  return IsValidUtf8(bytes) ? MemoEncoding::Utf8 : MemoEncoding::Latin1;
}

QString DecodeMemoText(std::string_view bytes, MemoEncoding encoding) {
  const auto size = static_cast<qsizetype>(bytes.size());
  if (encoding == MemoEncoding::Latin1) return QString::fromLatin1(bytes.data(), size);
  // The file's byte-order mark, if it had one, is gone already: a U+FEFF at the start of these
  // bytes is text, which the default decoder would drop.
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
  return decoder.decode(QByteArrayView(bytes.data(), size));
}

std::string EncodeMemoText(const QString& text, MemoEncoding encoding) {
  if (encoding == MemoEncoding::Latin1) {
    bool fits = true;
    for (const QChar c : text) {
      if (c.unicode() > 0xFF) {
        fits = false;
        break;
      }
    }
    if (fits) return text.toLatin1().toStdString();
  }
  return text.toUtf8().toStdString();
}

bool MemoTextTabDelimited(const QString& text, bool tabModeTicked) {
  return tabModeTicked || !text.left(kCommaSearchLength).contains(QLatin1Char(','));
}

}  // namespace tessaro
