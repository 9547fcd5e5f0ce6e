#pragma once
// The grid window's sun panel: a disc on which the user places the sun (press, or drag with the
// left button) to choose the azimuth and inclination of the sun-angle grids, and the two labels
// that show them. The disc paints its circles, cross and sun itself.
//
// A drag asks for a new computation at every move; the computations are coalesced: while one
// runs (sunChosen sent, ComputationDone not yet called) only the latest position is kept, and it
// is sent once the running one ends.

#include <QLabel>
#include <QWidget>
#include <optional>

#include "gridwindow/grid_tool_runs.h"

namespace tessaro {

class SunDisc : public QWidget {
  Q_OBJECT

 public:
  // Side of the disc and of the sun, in pixels.
  static constexpr int kSide = 150;
  static constexpr int kSunSide = 15;

  explicit SunDisc(QWidget* parent = nullptr);

  QPoint SunCentre() const { return sunCentre_; }
  const SunReading& Reading() const { return reading_; }
  // The computation that sunChosen started has ended (call it from the receiver, at once for
  // work done in the handler). The position asked for meanwhile, if any, is sent now.
  void ComputationDone();
  // Places the sun at a point of the disc (its own pixels), as a press there does.
  void Place(QPoint position);

 signals:
  // Make the sun-angle grids for this reading; answered by ComputationDone.
  void sunChosen(int azimuth, int inclination);
  // A new reading, shown at once whatever the computations do.
  void readingChanged(const SunReading& reading);
  // The mouse position while dragging (status panels "X: %d", "Y: %d").
  void dragged(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void SendPending();

  QPoint sunCentre_{kSide / 2, kSide / 2};
  SunReading reading_;
  std::optional<SunReading> pending_;
  bool computing_ = false;
  bool sending_ = false;
};

// PanelSun: the disc ("ShapeSunAngle") with "LabelAz" and "LabelInc" beside it.
class SunPanel : public QWidget {
  Q_OBJECT

 public:
  explicit SunPanel(QWidget* parent = nullptr);
  SunDisc* Disc() const { return disc_; }

 private:
  SunDisc* disc_;
  QLabel* azimuth_;
  QLabel* inclination_;
};

}  // namespace tessaro
