// The driver stores SmallInt fields as four-byte integers and Logical fields as one-character
// texts. A .tab that declares SmallInt and Logical must describe a .dat of two-byte integers and
// one-byte 1/0 flags, so the closed table's .dat is rewritten and its .tab relabelled.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/mitab_internal.h"

namespace tessaro::mitab_detail {

namespace fs = std::filesystem;

namespace {

// dBase-style .dat layout: a 32-byte header, one 32-byte descriptor per field, a terminator byte,
// then fixed-length records, each led by a one-byte deletion flag.
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr std::size_t kRecordCountAt = 4;    // uint32, little-endian
constexpr std::size_t kRecordLengthAt = 10;  // uint16
constexpr std::size_t kHeaderLengthAt = 8;   // uint16
constexpr std::size_t kFieldTypeAt = 11;     // within a descriptor: 'C', or 'L' for a logical
constexpr std::size_t kFieldLengthAt = 16;   // within a descriptor, one byte
constexpr std::size_t kRecordsPerBlock = 4096;

uint32_t ReadLittle(const std::string& bytes, std::size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

void WriteLittle(char* out, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct DatLayout {
  uint32_t records = 0;
  std::size_t headerLength = 0;
  std::size_t recordLength = 0;
  std::vector<std::size_t> lengths;
};

// Reads and checks the header against the field list and the file size.
bool ReadLayout(std::ifstream& in, std::size_t fileSize, std::size_t fieldCount, std::string& header,
                DatLayout& layout) {
  header.assign(kHeaderSize, '\0');
  if (!in.read(header.data(), kHeaderSize)) return false;
  layout.records = ReadLittle(header, kRecordCountAt, 4);
  layout.headerLength = ReadLittle(header, kHeaderLengthAt, 2);
  layout.recordLength = ReadLittle(header, kRecordLengthAt, 2);
  if (layout.headerLength < kHeaderSize + kDescriptorSize * fieldCount + 1 || layout.headerLength > fileSize)
    return false;
  header.resize(layout.headerLength);
  if (!in.read(header.data() + kHeaderSize, static_cast<std::streamsize>(layout.headerLength - kHeaderSize)))
    return false;
  std::size_t total = 1;
  for (std::size_t i = 0; i < fieldCount; ++i) {
    layout.lengths.push_back(
        static_cast<unsigned char>(header[kHeaderSize + kDescriptorSize * i + kFieldLengthAt]));
    total += layout.lengths.back();
  }
  return total == layout.recordLength &&
         layout.headerLength + static_cast<uint64_t>(layout.records) * layout.recordLength <= fileSize;
}

// Copies one record, shrinking every SmallInt from four bytes to two and turning the T or F of
// every Logical into the 1 or 0 byte the table stores.
char* NarrowRecord(const char* in, char* out, const std::vector<FieldDefinition>& fields,
                   const DatLayout& layout) {
  *out++ = *in++;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].type == mitab::kSmallInt) {
      uint32_t raw = 0;
      for (int b = 3; b >= 0; --b) raw = (raw << 8) | static_cast<unsigned char>(in[b]);
      const auto value = std::clamp(static_cast<int32_t>(raw), int32_t{-32768}, int32_t{32767});
      WriteLittle(out, static_cast<uint16_t>(value), 2);
      out += 2;
    } else if (fields[i].type == mitab::kLogical) {
      *out++ = *in == 'T' ? 1 : 0;
    } else {
      out = std::copy(in, in + layout.lengths[i], out);
    }
    in += layout.lengths[i];
  }
  return out;
}

bool NarrowDat(const fs::path& datPath, const std::vector<FieldDefinition>& fields) {
  std::error_code error;
  const auto fileSize = static_cast<std::size_t>(fs::file_size(datPath, error));
  std::ifstream in(datPath, std::ios::binary);
  std::string header;
  DatLayout layout;
  if (error || !in || !ReadLayout(in, fileSize, fields.size(), header, layout)) return false;
  std::size_t narrowBy = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t expected = fields[i].type == mitab::kSmallInt  ? 4
                                 : fields[i].type == mitab::kLogical ? 1
                                                                     : 0;
    if (expected && layout.lengths[i] != expected) return false;
    if (fields[i].type == mitab::kLogical) header[kHeaderSize + kDescriptorSize * i + kFieldTypeAt] = 'L';
    if (fields[i].type == mitab::kSmallInt) {
      header[kHeaderSize + kDescriptorSize * i + kFieldLengthAt] = 2;
      narrowBy += 2;
    }
  }
  const std::size_t newLength = layout.recordLength - narrowBy;
  WriteLittle(header.data() + kRecordLengthAt, static_cast<uint32_t>(newLength), 2);

  const fs::path outPath = datPath.string() + ".narrow";
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out.write(header.data(), static_cast<std::streamsize>(header.size()));
  std::vector<char> source(layout.recordLength * kRecordsPerBlock), target(newLength * kRecordsPerBlock);
  for (uint32_t done = 0; done < layout.records;) {
    const auto block = static_cast<uint32_t>(std::min<std::size_t>(kRecordsPerBlock, layout.records - done));
    if (!in.read(source.data(), static_cast<std::streamsize>(block * layout.recordLength))) return false;
    char* end = target.data();
    for (uint32_t r = 0; r < block; ++r)
      end = NarrowRecord(source.data() + r * layout.recordLength, end, fields, layout);
    out.write(target.data(), end - target.data());
    done += block;
  }
  out << in.rdbuf();  // the end-of-file mark, when there is one
  out.close();
  in.close();
  if (!out) return false;
  fs::rename(outPath, datPath, error);
  return !error;
}

// Gives the field lines of SmallInt and Logical fields their own type names.
bool RelabelTab(const fs::path& tabPath, const std::vector<FieldDefinition>& fields) {
  std::ifstream in(tabPath, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    auto end = text.find('\n', pos);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  const auto block = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    const auto start = line.find_first_not_of(" \t");
    return start != std::string::npos && line.compare(start, 7, "Fields ") == 0;
  });
  if (block == lines.end() || static_cast<std::size_t>(lines.end() - block) <= fields.size()) return false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].type != mitab::kSmallInt && fields[i].type != mitab::kLogical) continue;
    std::string& line = *(block + 1 + static_cast<std::ptrdiff_t>(i));
    const auto nameStart = line.find_first_not_of(" \t");
    const auto nameEnd = line.find_first_of(" \t", nameStart);
    if (nameStart == std::string::npos || nameEnd == std::string::npos) return false;
    const std::string ending = line.size() >= 2 && line[line.size() - 2] == '\r' ? "\r\n" : "\n";
    line = line.substr(0, nameEnd) + (fields[i].type == mitab::kSmallInt ? " SmallInt ;" : " Logical ;") +
           ending;
  }
  std::ofstream out(tabPath, std::ios::binary | std::ios::trunc);
  for (const auto& line : lines) out << line;
  return static_cast<bool>(out);
}

}  // namespace

bool NarrowFields(const std::string& tabPath, const std::vector<FieldDefinition>& fields) {
  const bool needed = std::any_of(fields.begin(), fields.end(), [](const FieldDefinition& field) {
    return field.type == mitab::kSmallInt || field.type == mitab::kLogical;
  });
  if (!needed) return true;
  const fs::path tab(tabPath);
  fs::path dat = tab;
  dat.replace_extension(".dat");
  if (!fs::exists(dat)) dat.replace_extension(".DAT");
  if (!NarrowDat(dat, fields) || !RelabelTab(tab, fields)) {
    SetLastError("Cannot store SmallInt and Logical fields in " + dat.string());
    return false;
  }
  return true;
}

}  // namespace tessaro::mitab_detail
