#include "platform/cell_row.h"

#include <cstring>

namespace tessaro {

template <class Get>
void CellRow::Build(int count, Get get) {
  if (count <= 0) {
    block_.reset();
    return;
  }
  std::size_t text = 0;
  for (int i = 0; i < count; ++i) text += get(i).size();
  const std::size_t head = sizeof(std::uint32_t) * (1 + static_cast<std::size_t>(count));
  std::unique_ptr<char[]> block(new char[head + text]);
  const auto stored = static_cast<std::uint32_t>(count);
  std::memcpy(block.get(), &stored, sizeof(stored));
  char* out = block.get() + head;
  std::uint32_t end = 0;
  for (int i = 0; i < count; ++i) {
    std::string_view cell = get(i);
    if (!cell.empty()) std::memcpy(out + end, cell.data(), cell.size());
    end += static_cast<std::uint32_t>(cell.size());
    std::memcpy(block.get() + sizeof(std::uint32_t) * (1 + i), &end, sizeof(end));
  }
  block_ = std::move(block);
}

CellRow::CellRow(std::span<const std::string_view> cells) {
  Build(static_cast<int>(cells.size()), [&](int i) { return cells[i]; });
}

CellRow::CellRow(std::span<const std::string> cells) {
  Build(static_cast<int>(cells.size()), [&](int i) { return std::string_view(cells[i]); });
}

std::size_t CellRow::BlockSize() const {
  if (!block_) return 0;
  const std::uint32_t count = Header()[0];
  const std::uint32_t text = count ? Header()[count] : 0;
  return sizeof(std::uint32_t) * (1 + count) + text;
}

CellRow::CellRow(const CellRow& other) {
  if (other.block_) {
    const std::size_t size = other.BlockSize();
    block_.reset(new char[size]);
    std::memcpy(block_.get(), other.block_.get(), size);
  }
}

CellRow& CellRow::operator=(const CellRow& other) {
  if (this != &other) {
    CellRow copy(other);
    block_ = std::move(copy.block_);
  }
  return *this;
}

std::string_view CellRow::Cell(int column) const {
  if (!block_ || column < 0 || column >= Size()) return {};
  const std::uint32_t* head = Header();
  const std::uint32_t begin = column == 0 ? 0 : head[column];
  const std::uint32_t end = head[column + 1];
  return std::string_view(Text() + begin, end - begin);
}

std::size_t CellRow::TextSize() const {
  const int count = Size();
  return count ? Header()[count] : 0;
}

void CellRow::Set(int column, std::string_view text) {
  if (column < 0) return;
  const int count = Size();
  if (column < count && Cell(column) == text) return;
  // The new block is built from the old one, which stays alive until it is replaced.
  CellRow old(std::move(*this));
  const int newCount = column < count ? count : column + 1;
  Build(newCount, [&](int i) { return i == column ? text : old.Cell(i); });
}

void CellRow::Insert(int column, std::string_view text) {
  if (column < 0) return;
  CellRow old(std::move(*this));
  const int count = old.Size();
  if (column > count) {
    Build(column + 1, [&](int i) { return i == column ? text : old.Cell(i); });
    return;
  }
  Build(count + 1, [&](int i) {
    if (i < column) return old.Cell(i);
    if (i == column) return text;
    return old.Cell(i - 1);
  });
}

void CellRow::Erase(int column) {
  const int count = Size();
  if (column < 0 || column >= count) return;
  CellRow old(std::move(*this));
  Build(count - 1, [&](int i) { return old.Cell(i < column ? i : i + 1); });
}

void CellRow::Resize(int count) {
  if (count == Size()) return;
  CellRow old(std::move(*this));
  Build(count, [&](int i) { return old.Cell(i); });
}

}  // namespace tessaro
