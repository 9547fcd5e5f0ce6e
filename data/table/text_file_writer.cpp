#include "data/table/text_file_writer.h"

namespace tessaro {

namespace {
constexpr std::size_t kFlushBytes = 1 << 20;
}

TextFileWriter::TextFileWriter(const std::string& path) : file_(path) {}

void TextFileWriter::WriteLine(std::string_view text) {
  if (!Ok()) return;
  buffer_.append(text);
  buffer_.append("\r\n");
  if (buffer_.size() >= kFlushBytes) Flush();
}

void TextFileWriter::Flush() {
  if (!Ok() || buffer_.empty()) return;
  file_.Write(buffer_);
  buffer_.clear();
}

bool TextFileWriter::Finish() {
  Flush();
  return file_.Finish();
}

bool TextFileWriter::Commit() {
  Flush();
  return file_.Commit();
}

bool TextFileWriter::Stage(StagedFile& staged) {
  Flush();
  return file_.Stage(staged);
}

}  // namespace tessaro
