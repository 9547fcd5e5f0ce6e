#pragma once
// One row of byte-string cells. A row's cells sit in one record that never changes once made and
// is shared by every copy of the row: copying a row (into the string grid, say) costs a reference
// count, and changing a copy gives that copy a record of its own, so the other copies never see
// the change.
//
// A record lives in a block of its own (rows made one at a time) or in a RowArena, into which the
// rows of a loaded table are split: large blocks, no heap block per row. An arena record may
// point into a text the arena keeps alive (the file's bytes) instead of holding copies of its
// cells, so a loaded table holds each cell's bytes once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaro {

namespace cell_row_detail {
struct Holder;
struct Record;
struct ArenaBlocks;
}  // namespace cell_row_detail

class CellRow {
 public:
  CellRow() = default;
  explicit CellRow(std::span<const std::string_view> cells);
  explicit CellRow(std::span<const std::string> cells);
  CellRow(const CellRow& other) noexcept;
  CellRow& operator=(const CellRow& other) noexcept;
  CellRow(CellRow&& other) noexcept : record_(other.record_), holder_(other.holder_) {
    other.record_ = nullptr;
    other.holder_ = nullptr;
  }
  CellRow& operator=(CellRow&& other) noexcept;
  ~CellRow() { Release(); }

  int Size() const;
  // The cell's bytes; empty for a column outside the row. Valid until the row changes.
  std::string_view Cell(int column) const;
  // Sets a cell; the row grows with empty cells to reach column. Negative columns do nothing.
  void Set(int column, std::string_view text);
  // Inserts an empty (or given) cell before column; columns past the end grow the row first.
  void Insert(int column, std::string_view text = {});
  // Removes the cell at column; nothing happens outside the row.
  void Erase(int column);
  // Removes count cells from column on (those inside the row), in one rebuild.
  void Erase(int column, int count);
  // Cuts the row to count cells or pads it with empty ones.
  void Resize(int count);
  // Bytes of text in the row.
  std::size_t TextSize() const;
  // True when both rows are one record (a copy not changed since).
  bool SharesRecordWith(const CellRow& other) const { return record_ && record_ == other.record_; }

 private:
  friend class RowArena;
  // Takes a new reference on holder.
  CellRow(const cell_row_detail::Record* record, cell_row_detail::Holder* holder) noexcept;
  void Release() noexcept;
  template <class Get>
  void Rebuild(int count, Get get);

  const cell_row_detail::Record* record_ = nullptr;
  cell_row_detail::Holder* holder_ = nullptr;
};

// A list of rows, used as std::vector<CellRow>, whose memory comes from AllocateZeroedBuffer: an
// empty row is all-zero bytes, so Fresh(count) gives count empty rows without writing a byte, and
// the threads that fill the rows are the first to touch their pages. Slots past the size always
// hold empty rows.
class CellRows {
 public:
  using value_type = CellRow;
  using iterator = CellRow*;
  using const_iterator = const CellRow*;

  CellRows() = default;
  // Takes the rows.
  explicit CellRows(std::vector<CellRow>&& rows);
  CellRows(const CellRows& other);
  CellRows(CellRows&& other) noexcept;
  CellRows& operator=(const CellRows& other);
  CellRows& operator=(CellRows&& other) noexcept;
  ~CellRows();

  // Replaces the list by count empty rows.
  void Fresh(std::size_t count);

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  CellRow* data() { return data_; }
  const CellRow* data() const { return data_; }
  iterator begin() { return data_; }
  iterator end() { return data_ + size_; }
  const_iterator begin() const { return data_; }
  const_iterator end() const { return data_ + size_; }
  CellRow& operator[](std::size_t i) { return data_[i]; }
  const CellRow& operator[](std::size_t i) const { return data_[i]; }
  CellRow& front() { return data_[0]; }
  CellRow& back() { return data_[size_ - 1]; }
  const CellRow& back() const { return data_[size_ - 1]; }

  void reserve(std::size_t count);
  void resize(std::size_t count);
  void clear() { resize(0); }
  void push_back(CellRow row) {
    if (size_ == capacity_) reserve(capacity_ < 16 ? 16 : capacity_ * 2);
    data_[size_++] = std::move(row);
  }
  template <class... Args>
  CellRow& emplace_back(Args&&... args) {
    push_back(CellRow(std::forward<Args>(args)...));
    return back();
  }
  iterator insert(const_iterator at, CellRow row);
  iterator erase(const_iterator at);
  // Removes the rows [first, last) in one pass.
  iterator erase(const_iterator first, const_iterator last);

 private:
  void Reallocate(std::size_t capacity);

  CellRow* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// A cell as byte positions [begin, end) from the start of a row's text.
struct CellSpan {
  std::size_t begin;
  std::size_t end;
};

// Large blocks that rows are built into. Rows keep the blocks (and the text given here) alive
// after the arena object is gone; the blocks are freed with the last row. One arena is filled by
// one thread at a time; the rows it gives may be copied and dropped on any thread.
class RowArena {
 public:
  // text: kept alive for rows that point into it (Refer). sizeHint: bytes of records expected,
  // so that a large table starts with blocks of a suitable size.
  explicit RowArena(std::shared_ptr<const void> text = {}, std::size_t sizeHint = 0);
  ~RowArena();
  RowArena(const RowArena&) = delete;
  RowArena& operator=(const RowArena&) = delete;

  // A row whose cells are base[span.begin, span.end) without copying them: base must lie in the
  // text given at construction (or in memory that outlives every row of the arena).
  CellRow Refer(const char* base, std::span<const CellSpan> cells);
  // A row holding copies of the cells' bytes.
  CellRow Copy(std::span<const std::string_view> cells);
  // Gives the unused end of the last block back to the system; more rows may follow.
  void Trim();

 private:
  cell_row_detail::ArenaBlocks* blocks_;
};

}  // namespace tessaro
