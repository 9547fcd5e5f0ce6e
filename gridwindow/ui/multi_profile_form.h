#pragma once
// "Multi Grid Profile": a tool window of the grid window, on top of the others, that shows one
// chart per profile, stacked from the top and sharing the height of its panel equally.

#include <QRect>
#include <QWidget>
#include <vector>

namespace tessaro {

class Chart;
class GridDataDB;
class VECTOR;

class TMultiProfileForm : public QWidget {
  Q_OBJECT
 public:
  // A tool window owned by owner (freed with it), not yet shown.
  explicit TMultiProfileForm(QWidget* owner);
  // Keeps its place for the next window.
  ~TMultiProfileForm() override;

  // Shows the window: the first time where it was when a window last closed it (when that is on
  // a screen), else beside window where it hides the least of tiles; later where it was left.
  void ShowBeside(const QWidget& window, const QWidget& tiles);

  // Deletes every chart.
  void ClearCharts();
  // Adds a chart of the profile: distance across, value up, a blue line, the value name as
  // title, automatic axes; then lays the charts out again.
  void AddProfile(const VECTOR& profile);
  // Gives every chart the panel's height divided by chartCount, stacked from the top in the
  // order added, across the whole width. Nothing while chartCount is not positive.
  void LayoutCharts();
  // The charts in the order added.
  std::vector<Chart*> Charts() const;

  QWidget* Panel1 = nullptr;
  int xColumn = 2;  // the ProfilePoint field plotted across (distance)
  int yColumn = 3;  // the field plotted up (value)
  // The number of charts the panel's height is shared by; the caller sets it before adding.
  int chartCount = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Stores the window's place in the settings once it has been placed.
  void StorePlace() const;

  std::vector<Chart*> charts_;
  bool placed_ = false;
};

// Where a profile window of the wanted size (at most half the screen each way) goes on screen
// (available area): beside window (right, left, below, above) or in a corner of the screen,
// whichever hides the least of tiles; always inside screen as far as it fits.
QRect ProfileWindowPlace(const QRect& screen, const QRect& window, const QRect& tiles, QSize wanted);

// The profile window's part of a finished profile line: the charts cleared, the panel shared by
// tileCount charts, line sampled on every grid (in tile order) and one chart added per profile.
// A null line only clears the charts.
void PlotProfiles(TMultiProfileForm& form, const std::vector<GridDataDB*>& grids, int tileCount, const VECTOR* line);

}  // namespace tessaro
