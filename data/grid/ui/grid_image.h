#pragma once
// The window side of a grid: the view its image is shown in, the rendered image and an unmarked
// copy, and the cursor and probe markers drawn over it. The markers and the view belong to the
// owner widget, which gives them their final parent and releases them.

#include <QImage>
#include <QPointer>
#include <atomic>
#include <memory>

#include "data/grid/grid_model.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace tessaro {

class GridImages : public GridDisplay {
 public:
  // A view and two markers created as hidden children of owner.
  explicit GridImages(QWidget* owner);
  ~GridImages() override;

  std::unique_ptr<GridDisplay> MakeSibling() const override;
  // Resizes the view to width x height, with the path as its tooltip; the image follows on use.
  void ImageSized(int width, int height, const std::string& path) override;
  QImage* PaintImage() override { return &image_; }
  QImage* CleanPaintImage() override { return &clean_; }
  // Runs the render on a worker while this (the GUI) thread steps the progress bar, when there
  // is one, once for every 10 rows done.
  void RunRender(int rows, const std::atomic<std::int64_t>& rowsDone,
                 const std::function<void()>& work) override;

  // The image the grid is rendered into: the last picture, or a white one of the view's size
  // before the first.
  QImage& Image();
  // An unmarked copy of the rendered image.
  QImage& CleanImage();
  // The image as it is, without making one (the view paints it).
  const QImage& ShownImage() const { return image_; }
  // The view is repainted (from any thread).
  void Painted() override;
  // While busy the images may change on another thread: the view paints nothing of them.
  void SetBusy(bool busy) { busy_.store(busy, std::memory_order_release); }
  bool Busy() const { return busy_.load(std::memory_order_acquire); }
  QLabel* View() const { return view_; }
  QLabel* CursorMarker() const { return cursorMarker_; }
  QLabel* ProbeMarker() const { return probeMarker_; }
  QWidget* Owner() const { return owner_; }
  // The window's progress bar stepped while rendering (not owned; may be null).
  QPointer<QProgressBar> progress;

  // Replaces the two markers by new ones for owner: a 21 x 21 plus and a 20 x 20 diagonal cross.
  void CreateMarkers(QWidget* owner);
  // Centres a marker on an image pixel (the markers share the view's parent).
  void MoveCursorMarker(int x, int y);
  void MoveProbeMarker(int x, int y);

 private:
  QPointer<QWidget> owner_;
  QPointer<QLabel> view_;
  QPointer<QLabel> cursorMarker_;
  QPointer<QLabel> probeMarker_;
  QImage image_;
  QImage clean_;
  std::atomic<bool> busy_{false};
};

// A grid for a window: its display is a GridImages of owner.
std::unique_ptr<GridDataDB> MakeWindowGrid(QWidget* owner);
// The images of a grid, or null when it has no window display.
GridImages* ImagesOf(const GridDataDB& grid);

}  // namespace tessaro
