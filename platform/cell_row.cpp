#include "platform/cell_row.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "platform/large_allocator.h"

namespace tessaro {

namespace cell_row_detail {

// Whatever frees a record's memory: a block made for one row, or an arena's blocks.
struct Holder {
  std::atomic<std::size_t> references{0};
  bool arena = false;
};

// How a record gives the positions of its cells, as offsets from its base.
enum class Layout : std::uint32_t {
  kJoined16,  // 16-bit ends; each cell starts one byte after the previous one ends
  kPacked32,  // 32-bit ends; each cell starts where the previous one ends
  kPairs16,   // 16-bit begin and end of each cell
  kPairs32,   // 32-bit begin and end of each cell
};

// A record: its header, then the offsets, then (rows that hold their own bytes) the bytes.
struct Record {
  std::uint32_t count;
  Layout layout;
  const char* base;

  template <class T>
  const T* Offsets() const {
    return reinterpret_cast<const T*>(this + 1);
  }
  template <class T>
  T* Offsets() {
    return reinterpret_cast<T*>(this + 1);
  }
};
static_assert(sizeof(Record) % alignof(std::uint32_t) == 0);

// A row made on its own is one heap block: its holder, then the record and its bytes.
constexpr std::size_t kRecordStart =
    (sizeof(Holder) + alignof(Record) - 1) / alignof(Record) * alignof(Record);

struct ArenaBlocks : Holder {
  struct Block {
    char* data;
    std::size_t size;
  };
  std::shared_ptr<const void> text;
  std::vector<Block> blocks;
  char* cursor = nullptr;
  char* limit = nullptr;
  std::size_t nextBlock = 0;

  ~ArenaBlocks() {
    for (const Block& block : blocks) FreeBigBuffer(block.data, block.size);
  }

  void* Allocate(std::size_t bytes) {
    bytes = (bytes + alignof(Record) - 1) / alignof(Record) * alignof(Record);
    if (static_cast<std::size_t>(limit - cursor) < bytes) NewBlock(bytes);
    void* place = cursor;
    cursor += bytes;
    return place;
  }

  void NewBlock(std::size_t bytes) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    constexpr std::size_t kLargestBlock = std::size_t{64} << 20;
    std::size_t size = std::max(nextBlock, bytes);
    // Large blocks are whole huge pages, so none of a block is wasted on rounding.
    if (size >= 2 * kHugePage) size = (size + kHugePage - 1) / kHugePage * kHugePage;
    blocks.reserve(blocks.size() + 1);
    char* data = static_cast<char*>(AllocateBigBuffer(size));
    blocks.push_back({data, size});
    cursor = data;
    limit = data + size;
    nextBlock = std::min(std::max(nextBlock * 2, size), kLargestBlock);
  }
};

namespace {

void Retain(Holder* holder) {
  if (holder) holder->references.fetch_add(1, std::memory_order_relaxed);
}

void Drop(Holder* holder) {
  if (!holder || holder->references.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  if (holder->arena) {
    delete static_cast<ArenaBlocks*>(holder);
  } else {
    holder->~Holder();
    ::operator delete(static_cast<void*>(holder));
  }
}

std::size_t TotalSize(std::size_t count, std::size_t text) {
  if (text > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("row text too long");
  return sizeof(Record) + sizeof(std::uint32_t) * count + text;
}

// Writes a packed record of the cells at place; its bytes follow the offsets.
template <class Get>
Record* WritePacked(void* place, std::size_t count, Get get) {
  auto* record = static_cast<Record*>(place);
  record->count = static_cast<std::uint32_t>(count);
  record->layout = Layout::kPacked32;
  std::uint32_t* ends = record->Offsets<std::uint32_t>();
  char* bytes = reinterpret_cast<char*>(ends + count);
  record->base = bytes;
  std::uint32_t end = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view cell = get(i);
    if (!cell.empty()) std::memcpy(bytes + end, cell.data(), cell.size());
    end += static_cast<std::uint32_t>(cell.size());
    ends[i] = end;
  }
  return record;
}

}  // namespace
}  // namespace cell_row_detail

using namespace cell_row_detail;

CellRow::CellRow(const Record* record, Holder* holder) noexcept : record_(record), holder_(holder) {
  Retain(holder_);
}

CellRow::CellRow(const CellRow& other) noexcept : record_(other.record_), holder_(other.holder_) {
  Retain(holder_);
}

CellRow& CellRow::operator=(const CellRow& other) noexcept {
  if (this != &other) {
    Retain(other.holder_);
    Release();
    record_ = other.record_;
    holder_ = other.holder_;
  }
  return *this;
}

CellRow& CellRow::operator=(CellRow&& other) noexcept {
  if (this != &other) {
    Release();
    record_ = other.record_;
    holder_ = other.holder_;
    other.record_ = nullptr;
    other.holder_ = nullptr;
  }
  return *this;
}

void CellRow::Release() noexcept {
  Drop(holder_);
  holder_ = nullptr;
  record_ = nullptr;
}

template <class Get>
void CellRow::Rebuild(int count, Get get) {
  if (count <= 0) {
    Release();
    return;
  }
  const auto cells = static_cast<std::size_t>(count);
  std::size_t text = 0;
  for (std::size_t i = 0; i < cells; ++i) text += get(i).size();
  auto* block = static_cast<char*>(::operator new(kRecordStart + TotalSize(cells, text)));
  auto* holder = new (block) Holder;
  const Record* record = WritePacked(block + kRecordStart, cells, get);
  // The new record is complete before the old one (which get may read) is let go.
  CellRow made(record, holder);
  *this = std::move(made);
}

CellRow::CellRow(std::span<const std::string_view> cells) {
  Rebuild(static_cast<int>(cells.size()), [&](std::size_t i) { return cells[i]; });
}

CellRow::CellRow(std::span<const std::string> cells) {
  Rebuild(static_cast<int>(cells.size()), [&](std::size_t i) { return std::string_view(cells[i]); });
}

int CellRow::Size() const { return record_ ? static_cast<int>(record_->count) : 0; }

std::string_view CellRow::Cell(int column) const {
  if (!record_ || column < 0 || static_cast<std::uint32_t>(column) >= record_->count) return {};
  const auto k = static_cast<std::size_t>(column);
  std::size_t begin = 0;
  std::size_t end = 0;
  switch (record_->layout) {
    case Layout::kJoined16: {
      const auto* ends = record_->Offsets<std::uint16_t>();
      begin = k ? ends[k - 1] + std::size_t{1} : 0;
      end = ends[k];
      break;
    }
    case Layout::kPacked32: {
      const auto* ends = record_->Offsets<std::uint32_t>();
      begin = k ? ends[k - 1] : 0;
      end = ends[k];
      break;
    }
    case Layout::kPairs16: {
      const auto* pairs = record_->Offsets<std::uint16_t>();
      begin = pairs[2 * k];
      end = pairs[2 * k + 1];
      break;
    }
    case Layout::kPairs32: {
      const auto* pairs = record_->Offsets<std::uint32_t>();
      begin = pairs[2 * k];
      end = pairs[2 * k + 1];
      break;
    }
  }
  return std::string_view(record_->base + begin, end - begin);
}

std::size_t CellRow::TextSize() const {
  if (!record_) return 0;
  if (record_->layout == Layout::kPacked32) return record_->Offsets<std::uint32_t>()[record_->count - 1];
  std::size_t text = 0;
  for (int k = 0; k < Size(); ++k) text += Cell(k).size();
  return text;
}

void CellRow::Set(int column, std::string_view text) {
  if (column < 0) return;
  const int count = Size();
  if (column < count && Cell(column) == text) return;
  const CellRow old(*this);
  const int newCount = column < count ? count : column + 1;
  Rebuild(newCount, [&](std::size_t i) {
    return static_cast<int>(i) == column ? text : old.Cell(static_cast<int>(i));
  });
}

void CellRow::Insert(int column, std::string_view text) {
  if (column < 0) return;
  const CellRow old(*this);
  const int count = old.Size();
  if (column > count) {
    Rebuild(column + 1, [&](std::size_t i) {
      return static_cast<int>(i) == column ? text : old.Cell(static_cast<int>(i));
    });
    return;
  }
  Rebuild(count + 1, [&](std::size_t i) {
    const int at = static_cast<int>(i);
    if (at < column) return old.Cell(at);
    if (at == column) return text;
    return old.Cell(at - 1);
  });
}

void CellRow::Erase(int column) { Erase(column, 1); }

void CellRow::Erase(int column, int count) {
  const int size = Size();
  if (column < 0 || column >= size || count <= 0) return;
  count = std::min(count, size - column);
  const CellRow old(*this);
  Rebuild(size - count, [&](std::size_t i) {
    const int at = static_cast<int>(i);
    return old.Cell(at < column ? at : at + count);
  });
}

void CellRow::Resize(int count) {
  if (count == Size()) return;
  const CellRow old(*this);
  Rebuild(count, [&](std::size_t i) { return old.Cell(static_cast<int>(i)); });
}

// ---- CellRows ----

static_assert(sizeof(CellRow) == 2 * sizeof(void*), "an empty row must be its two null pointers");

void CellRows::Reallocate(std::size_t capacity) {
  auto* fresh = static_cast<CellRow*>(AllocateZeroedBuffer(capacity * sizeof(CellRow)));
  // Rows are two pointers and move as bytes; the old slots are dropped without releasing.
  if (size_) std::memcpy(static_cast<void*>(fresh), static_cast<const void*>(data_), size_ * sizeof(CellRow));
  if (data_) FreeZeroedBuffer(data_, capacity_ * sizeof(CellRow));
  data_ = fresh;
  capacity_ = capacity;
}

CellRows::CellRows(std::vector<CellRow>&& rows) {
  Reallocate(rows.size());
  for (CellRow& row : rows) data_[size_++] = std::move(row);
}

CellRows::CellRows(const CellRows& other) {
  Reallocate(other.size_);
  for (const CellRow& row : other) data_[size_++] = row;
}

CellRows::CellRows(CellRows&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

CellRows& CellRows::operator=(const CellRows& other) {
  if (this != &other) *this = CellRows(other);
  return *this;
}

CellRows& CellRows::operator=(CellRows&& other) noexcept {
  if (this != &other) {
    clear();
    if (data_) FreeZeroedBuffer(data_, capacity_ * sizeof(CellRow));
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

CellRows::~CellRows() {
  clear();
  if (data_) FreeZeroedBuffer(data_, capacity_ * sizeof(CellRow));
}

void CellRows::Fresh(std::size_t count) {
  *this = CellRows();
  if (count == 0) return;
  Reallocate(count);
  size_ = count;
}

void CellRows::reserve(std::size_t count) {
  if (count > capacity_) Reallocate(count);
}

void CellRows::resize(std::size_t count) {
  if (count > capacity_) Reallocate(std::max(count, capacity_ * 2));
  // Rows dropped become empty again, as every slot past the size is.
  for (std::size_t i = count; i < size_; ++i) data_[i] = CellRow();
  size_ = count;
}

CellRows::iterator CellRows::insert(const_iterator at, CellRow row) {
  const auto index = static_cast<std::size_t>(at - data_);
  push_back(std::move(row));
  std::rotate(data_ + index, data_ + size_ - 1, data_ + size_);
  return data_ + index;
}

CellRows::iterator CellRows::erase(const_iterator at) { return erase(at, at + 1); }

CellRows::iterator CellRows::erase(const_iterator first, const_iterator last) {
  const auto index = static_cast<std::size_t>(first - data_);
  const auto count = static_cast<std::size_t>(last - first);
  if (count == 0) return data_ + index;
  std::move(data_ + index + count, data_ + size_, data_ + index);
  resize(size_ - count);
  return data_ + index;
}

// ---- RowArena ----

RowArena::RowArena(std::shared_ptr<const void> text, std::size_t sizeHint) : blocks_(new ArenaBlocks) {
  blocks_->arena = true;
  blocks_->references.store(1, std::memory_order_relaxed);
  blocks_->text = std::move(text);
  blocks_->nextBlock = std::clamp<std::size_t>(sizeHint, std::size_t{16} << 10, std::size_t{64} << 20);
}

RowArena::~RowArena() { Drop(blocks_); }

CellRow RowArena::Refer(const char* base, std::span<const CellSpan> cells) {
  const std::size_t count = cells.size();
  if (count == 0) return CellRow();
  // Offsets count from the first cell, so leading blanks cost nothing.
  const std::size_t origin = cells.front().begin;
  bool joined = true;
  std::size_t last = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (k > 0 && cells[k].begin != cells[k - 1].end + 1) joined = false;
    last = std::max(last, cells[k].end);
  }
  last -= origin;
  Layout layout;
  std::size_t offsetBytes;
  if (last <= std::numeric_limits<std::uint16_t>::max()) {
    layout = joined ? Layout::kJoined16 : Layout::kPairs16;
    offsetBytes = joined ? 2 * count : 4 * count;
  } else if (last <= std::numeric_limits<std::uint32_t>::max()) {
    layout = Layout::kPairs32;
    offsetBytes = 8 * count;
  } else {
    std::vector<std::string_view> views;
    views.reserve(count);
    for (const CellSpan& cell : cells) views.emplace_back(base + cell.begin, cell.end - cell.begin);
    return Copy(views);
  }
  auto* record = static_cast<Record*>(blocks_->Allocate(sizeof(Record) + offsetBytes));
  record->count = static_cast<std::uint32_t>(count);
  record->layout = layout;
  record->base = base + origin;
  switch (layout) {
    case Layout::kJoined16: {
      auto* ends = record->Offsets<std::uint16_t>();
      for (std::size_t k = 0; k < count; ++k) ends[k] = static_cast<std::uint16_t>(cells[k].end - origin);
      break;
    }
    case Layout::kPairs16: {
      auto* pairs = record->Offsets<std::uint16_t>();
      for (std::size_t k = 0; k < count; ++k) {
        pairs[2 * k] = static_cast<std::uint16_t>(cells[k].begin - origin);
        pairs[2 * k + 1] = static_cast<std::uint16_t>(cells[k].end - origin);
      }
      break;
    }
    default: {
      auto* pairs = record->Offsets<std::uint32_t>();
      for (std::size_t k = 0; k < count; ++k) {
        pairs[2 * k] = static_cast<std::uint32_t>(cells[k].begin - origin);
        pairs[2 * k + 1] = static_cast<std::uint32_t>(cells[k].end - origin);
      }
      break;
    }
  }
  return CellRow(record, blocks_);
}

CellRow RowArena::Copy(std::span<const std::string_view> cells) {
  const std::size_t count = cells.size();
  if (count == 0) return CellRow();
  std::size_t text = 0;
  for (const std::string_view cell : cells) text += cell.size();
  void* place = blocks_->Allocate(TotalSize(count, text));
  const Record* record = WritePacked(place, count, [&](std::size_t i) { return cells[i]; });
  return CellRow(record, blocks_);
}

void RowArena::Trim() {
  // Only large blocks have whole pages to spare; more rows may still follow in them.
  if (blocks_->blocks.empty() || blocks_->blocks.back().size < (std::size_t{4} << 20)) return;
  ReleasePages(blocks_->cursor, blocks_->limit);
}

}  // namespace tessaro
