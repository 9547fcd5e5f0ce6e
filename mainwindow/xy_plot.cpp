#include "mainwindow/xy_plot.h"

#include <QDate>
#include <QTime>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/ascii_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/parallel_blocks.h"
#include "tools/compositing.h"

namespace tessaro {

XYRowPlan PlanXYRows(const XYRowChoice& choice) {
  XYRowPlan plan;
  plan.start = choice.firstDataRow;
  plan.end = choice.lastRow;
  plan.lastRow = choice.lastRow;
  plan.step = std::max(choice.step, 1);
  if (!choice.filter) return plan;
  if (choice.filterChosen) {
    plan.start = static_cast<int>(choice.filterRows.min);
    plan.end = static_cast<int>(choice.filterRows.max);
    if (choice.unsorted && choice.lineColumn >= 0) {
      plan.start = choice.firstDataRow;
      plan.end = choice.lastRow;
      plan.textTest = true;
      plan.column = choice.lineColumn;
      plan.text = choice.filterText;
    }
  }
  if (choice.highlight) {
    plan.start = choice.firstDataRow;
    plan.end = choice.lastRow;
    plan.textTest = true;
    plan.highlight = true;
    plan.column = choice.lineColumn;
    plan.text = choice.filterChosen ? choice.filterText : std::string();
  }
  return plan;
}

std::optional<double> ReadDayNumber(std::string_view text, const QLocale& locale) {
  const QString whole = QString::fromUtf8(TrimControls(text).data(), static_cast<qsizetype>(TrimControls(text).size()));
  if (whole.isEmpty()) return std::nullopt;
  QString datePart = whole, timePart;
  qsizetype cut = whole.indexOf(' ');
  if (cut < 0 && whole.size() > 10 && whole[10] == 'T') cut = 10;
  if (cut >= 0) {
    datePart = whole.left(cut);
    timePart = whole.mid(cut + 1).trimmed();
  }
  QDate date = QDate::fromString(datePart, Qt::ISODate);
  if (!date.isValid()) {
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    date = locale.toDate(datePart, format);
    if (!date.isValid() && !format.contains("yyyy")) {
      QString longYear = format;
      longYear.replace("yy", "yyyy");
      date = locale.toDate(datePart, longYear);
    }
  }
  if (!date.isValid()) return std::nullopt;
  double day = static_cast<double>(QDate(1899, 12, 30).daysTo(date));
  if (!timePart.isEmpty()) {
    QTime time = QTime::fromString(timePart, "h:mm:ss");
    if (!time.isValid()) time = QTime::fromString(timePart, "h:mm");
    if (!time.isValid()) return std::nullopt;
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    day = day < 0 ? day - fraction : day + fraction;
  }
  return day;
}

// ---------------------------------------------------------------------------------------------
// Colouring

XYColouring::XYColouring(const XYColourSetup& setup)
    : table_(setup.rainbow ? kLuRainbow : kLuPseudo, setup.invert),
      distinct_(setup.distinct),
      nulls_{setup.nullValue, setup.declaredNull} {
  double minimum = setup.statMinimum, maximum = setup.statMaximum;
  if (distinct_) {
    for (int i = static_cast<int>(distinct_->size()) - 1; i >= 0; --i)
      distinctIndex_[AsciiLowered((*distinct_)[static_cast<std::size_t>(i)].text)] = i;
    minimum = 0;
    maximum = static_cast<double>(distinct_->size());
  }
  if (setup.rangeState == 2) {
    minimum = ToFloat(setup.minimumText, setup.statMinimum);
    maximum = ToFloat(setup.maximumText, setup.statMaximum);
  }
  table_.SetRange(static_cast<float>(minimum), static_cast<float>(maximum));
}

std::uint32_t XYColouring::ColourOf(std::string_view text) const {
  if (distinct_) {
    int index = -1;
    if (const auto it = distinctIndex_.find(AsciiLowered(text)); it != distinctIndex_.end()) index = it->second;
    // Letters beyond ASCII compare as the text shows them.
    if (index < 0)
      for (std::size_t i = 0; i < distinct_->size(); ++i)
        if (SameTextIgnoringCase((*distinct_)[i].text, text)) {
          index = static_cast<int>(i);
          break;
        }
    return table_.ColourOf(static_cast<float>(index));
  }
  const float single = static_cast<float>(ToFloatOrCode(text, -1.0e32, true));
  return IsNoValue(single) ? 0 : table_.ColourOf(single);
}

bool XYColouring::IsNoValue(float value) const {
  return value == -1.0e32f || value == -99999.0f || value == -99999.9f || nulls_.Matches(value);
}

void TextColourTable::Set(std::string_view text, std::uint32_t colour) {
  // A node-based map costs a cache miss or two per point; a million points want a flat table.
  if ((entries_.size() + 1) * 2 > slots_.size()) {
    const std::size_t size = std::max<std::size_t>(64, slots_.size() * 2);
    slots_.assign(size, 0);
    slotHashes_.assign(size, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const std::size_t hash = std::hash<std::string_view>()(entries_[i].first);
      std::size_t slot = hash & (size - 1);
      while (slots_[slot] != 0) slot = (slot + 1) & (size - 1);
      slots_[slot] = static_cast<std::uint32_t>(i + 1);
      slotHashes_[slot] = hash;
    }
  }
  const std::size_t mask = slots_.size() - 1;
  const std::size_t hash = std::hash<std::string_view>()(text);
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0) {
      entries_.emplace_back(text, colour);
      slots_[slot] = static_cast<std::uint32_t>(entries_.size());
      slotHashes_[slot] = hash;
      return;
    }
    if (slotHashes_[slot] == hash && entries_[entry - 1].first == text) {
      entries_[entry - 1].second = colour;
      return;
    }
  }
}

void XYColouring::Keep(std::vector<TextColourTable> blocks) {
  for (TextColourTable& block : blocks) blocks_.push_back(std::move(block));
}

void XYColouring::Remember(std::string_view text, std::uint32_t colour) {
  if (blocks_.empty()) blocks_.emplace_back();
  blocks_.back().Set(text, colour);
}

std::vector<std::pair<std::string_view, std::uint32_t>> XYColouring::Legend(const std::function<bool(double)>& step) {
  std::size_t work = 0;
  for (const TextColourTable& block : blocks_) work += block.Entries().size();
  TextColourTable legend;
  std::size_t done = 0;
  for (const TextColourTable& block : blocks_) {
    for (const auto& [text, colour] : block.Entries()) legend.Set(text, colour);
    done += block.Entries().size();
    if (step && !step(work ? static_cast<double>(done) / static_cast<double>(work) : 1.0)) break;
  }
  std::vector<std::pair<std::string_view, std::uint32_t>> entries = legend.Entries();
  std::sort(entries.begin(), entries.end());
  return entries;
}

// ---------------------------------------------------------------------------------------------
// Gathering

namespace {

// The points one block of visits gave, written from the block's first visit's place in the
// shared arrays; its line labels are its own until they are joined.
struct BlockPoints {
  std::size_t count = 0;
  std::string labelBytes;
  std::vector<std::size_t> labelEnds;
  TextColourTable legend;
};

// Gathers the visited rows first .. last (as counts of steps from the plan's start) into points
// from index first on, their line labels and colour texts into block.
void GatherBlock(const XYGather& gather, const GridCellView& cell, std::int64_t first, std::int64_t last,
                 XYPoints& points, BlockPoints& block) {
  constexpr double kNotANumber = -1.0e32;
  const XYRowPlan& plan = gather.plan;
  const QLocale locale = gather.locale;
  const float notANumber = static_cast<float>(kNotANumber);
  const NullValues xNulls{gather.nullValue, gather.xDeclaredNull};
  const NullValues yNulls{gather.nullValue, gather.yDeclaredNull};
  const auto invalid = [&](double v, const NullValues& nulls) {
    return static_cast<float>(v) == notANumber || nulls.Matches(v);
  };
  auto at = static_cast<std::size_t>(first);
  const auto add = [&](double x, double y, std::string_view label, std::uint32_t colour, int row) {
    points.xs[at] = x;
    points.ys[at] = y;
    points.colours[at] = colour;
    points.rows[at] = row;
    ++at;
    if (gather.line < 0) return;
    block.labelBytes.append(label);
    block.labelEnds.push_back(block.labelBytes.size());
  };
  if (gather.line >= 0) block.labelEnds.reserve(static_cast<std::size_t>(last - first));
  for (std::int64_t k = first; k < last; ++k) {
    const int row = static_cast<int>(plan.start + k * plan.step);
    const std::string_view label = gather.line >= 0 ? cell(gather.line, row) : std::string_view();
    if (gather.dates) {
      const std::optional<double> day = ReadDayNumber(cell(gather.x, row), locale);
      if (!day) continue;
      const double y = ToFloat(cell(gather.y, row), kNotANumber);
      if (invalid(y, yNulls)) continue;
      add(*day, y, label, 0xFF, row);
      continue;
    }
    const double x = ToFloat(cell(gather.x, row), kNotANumber);
    const double y = ToFloat(cell(gather.y, row), kNotANumber);
    if (invalid(x, xNulls) || invalid(y, yNulls)) continue;
    if (plan.textTest) {
      const std::string_view lineText = plan.column >= 0 ? cell(plan.column, row) : std::string_view();
      if (!SameTextIgnoringCase(lineText, plan.text)) {
        if (plan.highlight && !gather.colouring) add(x, y, label, 0, row);
        continue;
      }
    }
    std::uint32_t colour = 0xFF;
    if (gather.colouring) {
      const std::string_view colourText =
          gather.colourColumn >= 0 ? cell(gather.colourColumn, row) : std::string_view();
      colour = gather.colouring->ColourOf(colourText);
      block.legend.Set(colourText, colour);
    }
    add(x, y, label, colour, row);
  }
  block.count = at - static_cast<std::size_t>(first);
}

// Rows per block of a pass on the machine's cores: enough to keep a thread busy, few enough that
// the progress moves often and a stop is seen soon.
constexpr std::int64_t kBlockRows = 1 << 16;

// Moves count values from index from down to index to.
template <class T>
void MoveDown(BigVector<T>& values, std::size_t from, std::size_t to, std::size_t count) {
  if (from != to) std::memmove(values.data() + to, values.data() + from, count * sizeof(T));
}

}  // namespace

std::int64_t XYVisits(const XYGather& gather) {
  const XYRowPlan& plan = gather.plan;
  const int end = gather.dates ? plan.lastRow : plan.end;
  return plan.start <= end ? (end - plan.start) / plan.step + 1 : 0;
}

XYPoints GatherXYPoints(const XYGather& gather, const GridCellView& cell) {
  const std::int64_t visits = XYVisits(gather);
  // A visit gives at most one point, so each block writes its points straight into arrays sized
  // for every visit, from its own first visit's place: the arrays are made once, and their pages
  // are first touched by the threads that fill them (fresh memory costs more than the gathering).
  // The gaps that visits without a point leave are closed afterwards.
  XYPoints points;
  const auto size = static_cast<std::size_t>(visits);
  points.xs.resize(size);
  points.ys.resize(size);
  points.colours.resize(size);
  points.rows.resize(size);
  std::vector<BlockPoints> blocks(static_cast<std::size_t>(BlockCount(visits, kBlockRows)));
  PassProgress* progress = gather.progress;
  ParallelBlocks(visits, kBlockRows, [&](std::int64_t block, std::int64_t begin, std::int64_t stop) {
    if (progress && progress->Stopped()) return;
    GatherBlock(gather, cell, begin, stop, points, blocks[static_cast<std::size_t>(block)]);
    if (progress) progress->done.fetch_add(stop - begin, std::memory_order_relaxed);
  });
  if (gather.colouring) {
    std::vector<TextColourTable> legends;
    legends.reserve(blocks.size());
    for (BlockPoints& block : blocks) legends.push_back(std::move(block.legend));
    gather.colouring->Keep(std::move(legends));
  }

  // Where each block's points and label bytes go in the joined arrays.
  std::vector<std::size_t> starts(blocks.size() + 1, 0), byteStarts(blocks.size() + 1, 0);
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    starts[b + 1] = starts[b] + blocks[b].count;
    byteStarts[b + 1] = byteStarts[b] + blocks[b].labelBytes.size();
  }
  const std::size_t total = starts.back();
  for (std::size_t b = 1; b < blocks.size(); ++b) {
    const std::size_t from = b * static_cast<std::size_t>(kBlockRows);
    MoveDown(points.xs, from, starts[b], blocks[b].count);
    MoveDown(points.ys, from, starts[b], blocks[b].count);
    MoveDown(points.colours, from, starts[b], blocks[b].count);
    MoveDown(points.rows, from, starts[b], blocks[b].count);
  }
  points.xs.resize(total);
  points.ys.resize(total);
  points.colours.resize(total);
  points.rows.resize(total);
  // Arrays far larger than their points (a filter kept a few rows) are not held by the plot.
  if (total < size / 2) {
    points.xs.shrink_to_fit();
    points.ys.shrink_to_fit();
    points.colours.shrink_to_fit();
    points.rows.shrink_to_fit();
  }
  if (gather.line < 0) return points;
  points.labels.SizeFor(total, byteStarts.back());
  char* bytes = points.labels.ByteData();
  std::size_t* ends = points.labels.EndData();
  ParallelBlocks(static_cast<std::int64_t>(blocks.size()), 1, [&](std::int64_t index, std::int64_t, std::int64_t) {
    const auto b = static_cast<std::size_t>(index);
    BlockPoints& block = blocks[b];
    if (!block.labelBytes.empty()) std::memcpy(bytes + byteStarts[b], block.labelBytes.data(), block.labelBytes.size());
    for (std::size_t k = 0; k < block.count; ++k) ends[starts[b] + k] = byteStarts[b] + block.labelEnds[k];
    block = BlockPoints();
  });
  return points;
}

BigVector<std::uint32_t> ColourXYRows(XYColouring& colouring, int colourColumn, const BigVector<int>& rows,
                                      const GridCellView& cell, PassProgress* progress) {
  const auto count = static_cast<std::int64_t>(rows.size());
  BigVector<std::uint32_t> colours(rows.size());
  std::vector<TextColourTable> legends(static_cast<std::size_t>(BlockCount(count, kBlockRows)));
  ParallelBlocks(count, kBlockRows, [&](std::int64_t block, std::int64_t begin, std::int64_t stop) {
    if (progress && progress->Stopped()) return;
    TextColourTable& legend = legends[static_cast<std::size_t>(block)];
    for (std::int64_t i = begin; i < stop; ++i) {
      const std::string_view text = cell(colourColumn, rows[static_cast<std::size_t>(i)]);
      const std::uint32_t colour = colouring.ColourOf(text);
      colours[static_cast<std::size_t>(i)] = colour;
      legend.Set(text, colour);
    }
    if (progress) progress->done.fetch_add(stop - begin, std::memory_order_relaxed);
  });
  colouring.Keep(std::move(legends));
  return colours;
}

std::string GraphRangeText(const XYPoints& points) {
  if (points.xs.empty()) return {};
  const auto [x0, x1] = std::minmax_element(points.xs.begin(), points.xs.end());
  const auto [y0, y1] = std::minmax_element(points.ys.begin(), points.ys.end());
  const VEC diagonal(*x0, *y0, *x1, *y1);
  return "Graph Range: " + FloatText(static_cast<float>(diagonal.length), 10, 4);
}

std::string PlotTimingLine(float seconds, bool coloured) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "EXEC_TIME(sec), %9.3f, COLOURING: %s", static_cast<double>(seconds),
                coloured ? "MULTI" : "Single");
  return buffer;
}

}  // namespace tessaro
