#include "data/grid/ui/grid_image.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QPixmap>
#include <QProgressBar>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <thread>

#include "platform/progress.h"
#include "platform/text_codec.h"

namespace tessaro {

namespace {

constexpr QRgb kMarkerHalo = 0xF2F2F2;  // light grey under the black stroke, seen on any colour

enum class MarkerShape { Plus, Cross };

QLabel* NewMarker(QWidget* owner, int size, MarkerShape shape) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    const int cx = size / 2;
    const int cy = size / 2;
    for (const auto& [colour, width] : {std::pair{QColor(kMarkerHalo), 3}, std::pair{QColor(Qt::black), 1}}) {
      painter.setPen(QPen(colour, width, Qt::SolidLine));
      if (shape == MarkerShape::Plus) {
        painter.drawLine(cx - 10, cy, cx + 10, cy);
        painter.drawLine(cx, cy + 10, cx, cy - 10);
      } else {
        painter.drawLine(cx - 10, cy - 10, cx + 10, cy + 10);
        painter.drawLine(cx - 10, cy + 10, cx + 10, cy - 10);
      }
    }
  }
  auto* marker = new QLabel(owner);
  marker->setPixmap(pixmap);
  marker->setScaledContents(true);
  marker->setAttribute(Qt::WA_TransparentForMouseEvents);
  marker->setAttribute(Qt::WA_TranslucentBackground);
  marker->setGeometry(-100, -100, size, size);
  marker->setProperty("tag", -1);
  marker->hide();
  marker->raise();
  return marker;
}

void CentreOn(QLabel* marker, const QLabel* view, int x, int y) {
  if (!marker) return;
  const int left = view ? view->x() : 0;
  const int top = view ? view->y() : 0;
  marker->move(x + left - marker->width() / 2, y + top - marker->height() / 2);
  marker->raise();
}

// Qt's limit on a widget's width and height.
constexpr int kWidgetSizeLimit = QWIDGETSIZE_MAX;

bool OnGuiThread(const QObject* object) { return object && QThread::currentThread() == object->thread(); }

}  // namespace

// The grid's image stretched over the view; a paint draws only the part of the image under the
// exposed rectangle, so a view zoomed far beyond its tile costs no more than one tile of pixels.
// Shrunk below its own size, the picture is sampled one pixel in several, which would lose the
// one-pixel lines drawn over the cells (overlays, the profile line); the view then shows a copy
// at its own size in which every pixel whose block holds a drawn pixel takes that pixel.
class GridImageView final : public QLabel {
 public:
  GridImageView(GridImages& images, QWidget* parent) : QLabel(parent), images_(images) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (images_.Busy()) return;
    const QImage& image = images_.ShownImage();
    if (image.isNull() || width() <= 0 || height() <= 0) return;
    const QRect exposed = event->rect().intersected(rect());
    if (exposed.isEmpty()) return;
    QPainter painter(this);
    if (image.width() > width() || image.height() > height()) {
      const QImage& shrunk = Shrunk(image);
      if (!shrunk.isNull()) {
        painter.drawImage(exposed, shrunk, exposed);
        return;
      }
    }
    shrunk_ = QImage();
    const double sx = static_cast<double>(image.width()) / width();
    const double sy = static_cast<double>(image.height()) / height();
    const QRectF source(exposed.x() * sx, exposed.y() * sy, exposed.width() * sx, exposed.height() * sy);
    painter.drawImage(QRectF(exposed), image, source);
  }

 private:
  // The picture at the view's size, made again when the picture, its clean copy or the view's
  // size changed. Null when the clean copy does not match the picture.
  const QImage& Shrunk(const QImage& image) {
    const QImage& clean = images_.CleanImage();
    const QSize size = this->size();
    if (!shrunk_.isNull() && shrunkSize_ == size && imageKey_ == image.cacheKey() && cleanKey_ == clean.cacheKey())
      return shrunk_;
    shrunk_ = QImage();
    imageKey_ = image.cacheKey();
    cleanKey_ = clean.cacheKey();
    shrunkSize_ = size;
    if (clean.size() != image.size() || clean.format() != image.format() || image.depth() != 32) return shrunk_;
    // The same pixels a plain stretched draw would show...
    shrunk_ = image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB32);
    if (image.constBits() == clean.constBits()) return shrunk_;  // nothing drawn over the cells
    // ...then every drawn pixel (one that differs from the clean copy) marks the view pixel it
    // falls in. Rows without a drawn pixel are passed over by one comparison each.
    const int w = image.width();
    const int h = image.height();
    const auto lineBytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
      const auto* drawn = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      const auto* bare = reinterpret_cast<const QRgb*>(clean.constScanLine(y));
      if (std::memcmp(drawn, bare, lineBytes) == 0) continue;
      auto* target = reinterpret_cast<QRgb*>(shrunk_.scanLine(static_cast<int>(std::int64_t{y} * size.height() / h)));
      for (int x = 0; x < w; ++x)
        if (drawn[x] != bare[x]) target[std::int64_t{x} * size.width() / w] = drawn[x];
    }
    return shrunk_;
  }

  GridImages& images_;
  QImage shrunk_;
  QSize shrunkSize_;
  qint64 imageKey_ = 0;
  qint64 cleanKey_ = 0;
};

GridImages::GridImages(QWidget* owner) : owner_(owner) {
  view_ = new GridImageView(*this, owner);
  view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  view_->hide();
  CreateMarkers(owner);
}

// The view is the grid's own image; the markers stay with their owner.
GridImages::~GridImages() { delete view_.data(); }

std::unique_ptr<GridDisplay> GridImages::MakeSibling() const {
  auto sibling = std::make_unique<GridImages>(owner_.data());
  sibling->progress = progress;
  return sibling;
}

void GridImages::ImageSized(int width, int height, const std::string& path) {
  // A grid read on a busy job's worker sizes its view when its window fits it afterwards.
  if (!view_ || !OnGuiThread(view_)) return;
  view_->resize(std::clamp(width, 0, kWidgetSizeLimit), std::clamp(height, 0, kWidgetSizeLimit));
  view_->setToolTip(DisplayText(path));
}

void GridImages::Painted() {
  if (view_) QMetaObject::invokeMethod(view_.data(), qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

QImage& GridImages::Image() {
  const QSize size = view_ ? view_->size() : QSize();
  if (image_.isNull() && !size.isEmpty()) {
    image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(Qt::white);
  }
  return image_;
}

QImage& GridImages::CleanImage() { return clean_; }

void GridImages::RunRender(int rows, const std::atomic<std::int64_t>& rowsDone,
                           const std::function<void()>& work) {
  if (BusyJob* job = CurrentBusyJob()) {  // the job's waiting thread shows the rows
    job->Follow(&rowsDone, rows);
    try {
      work();
    } catch (...) {
      job->Unfollow();
      throw;
    }
    job->Unfollow();
    return;
  }
  QProgressBar* bar = progress.data();
  if (!bar || !OnGuiThread(bar)) {
    work();
    return;
  }
  bar->setRange(0, rows / 10);
  bar->setValue(0);
  bar->show();
  std::exception_ptr failure;
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    finished.store(true, std::memory_order_release);
  });
  // Each row whose number is a multiple of 10 is one step.
  const auto steps = [&] { return static_cast<int>((rowsDone.load(std::memory_order_relaxed) + 9) / 10); };
  while (!finished.load(std::memory_order_acquire)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    if (bar->value() != steps()) {
      bar->setValue(std::min(steps(), bar->maximum()));
      bar->repaint();
    }
  }
  worker.join();
  bar->setValue(std::min(steps(), bar->maximum()));
  bar->hide();
  if (failure) std::rethrow_exception(failure);
}

void GridImages::CreateMarkers(QWidget* owner) {
  delete cursorMarker_.data();
  delete probeMarker_.data();
  cursorMarker_ = NewMarker(owner, 21, MarkerShape::Plus);
  probeMarker_ = NewMarker(owner, 20, MarkerShape::Cross);
}

void GridImages::MoveCursorMarker(int x, int y) { CentreOn(cursorMarker_, view_, x, y); }

void GridImages::MoveProbeMarker(int x, int y) { CentreOn(probeMarker_, view_, x, y); }

std::unique_ptr<GridDataDB> MakeWindowGrid(QWidget* owner) {
  return std::make_unique<GridDataDB>(std::make_unique<GridImages>(owner));
}

GridImages* ImagesOf(const GridDataDB& grid) { return dynamic_cast<GridImages*>(grid.display.get()); }

}  // namespace tessaro
