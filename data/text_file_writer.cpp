#include "data/text_file_writer.h"

#include <QString>

namespace tessaro {

namespace {
constexpr std::size_t kFlushBytes = 1 << 20;
}

TextFileWriter::TextFileWriter(const std::string& path) : file_(QString::fromUtf8(path)) {
  if (!file_.open(QIODevice::WriteOnly)) {
    ok_ = false;
    error_ = file_.errorString().toStdString();
  }
}

void TextFileWriter::WriteLine(std::string_view text) {
  if (!ok_) return;
  buffer_.append(text);
  buffer_.append("\r\n");
  if (buffer_.size() >= kFlushBytes) Flush();
}

void TextFileWriter::Flush() {
  if (!ok_ || buffer_.empty()) return;
  if (file_.write(buffer_.data(), static_cast<qint64>(buffer_.size())) !=
      static_cast<qint64>(buffer_.size())) {
    ok_ = false;
    error_ = file_.errorString().toStdString();
    file_.cancelWriting();
  }
  buffer_.clear();
}

bool TextFileWriter::Commit() {
  Flush();
  if (!ok_) return false;
  if (!file_.commit()) {
    ok_ = false;
    error_ = file_.errorString().toStdString();
  }
  return ok_;
}

}  // namespace tessaro
