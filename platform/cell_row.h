#pragma once
// One row of byte-string cells in a single heap block: a cell count, the end offset of each
// cell and the bytes. A million rows of twenty short cells cost a few bytes per cell beyond
// their text, where a std::string per cell costs 32.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tessaro {

class CellRow {
 public:
  CellRow() = default;
  explicit CellRow(std::span<const std::string_view> cells);
  explicit CellRow(std::span<const std::string> cells);
  CellRow(const CellRow& other);
  CellRow& operator=(const CellRow& other);
  CellRow(CellRow&&) noexcept = default;
  CellRow& operator=(CellRow&&) noexcept = default;

  int Size() const { return block_ ? static_cast<int>(Header()[0]) : 0; }
  // The cell's bytes; empty for a column outside the row. Valid until the row changes.
  std::string_view Cell(int column) const;
  // Sets a cell; the row grows with empty cells to reach column. Negative columns do nothing.
  void Set(int column, std::string_view text);
  // Inserts an empty (or given) cell before column; columns past the end grow the row first.
  void Insert(int column, std::string_view text = {});
  // Removes the cell at column; nothing happens outside the row.
  void Erase(int column);
  // Cuts the row to count cells or pads it with empty ones.
  void Resize(int count);
  // Bytes of text in the row.
  std::size_t TextSize() const;

 private:
  // Block layout: uint32 count, uint32 end offsets[count], then the bytes.
  const std::uint32_t* Header() const { return reinterpret_cast<const std::uint32_t*>(block_.get()); }
  const char* Text() const { return block_.get() + sizeof(std::uint32_t) * (1 + Header()[0]); }
  std::size_t BlockSize() const;
  template <class Get>
  void Build(int count, Get get);

  std::unique_ptr<char[]> block_;
};

}  // namespace tessaro
