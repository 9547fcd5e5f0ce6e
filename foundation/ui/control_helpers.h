#pragma once
// Rotated text on a painter, dragging and zooming a control inside its parent, double clicks
// on any control, and the hourglass cursor.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

class QPainter;

namespace tessaro {

// Draws text with its top-left corner at (x, y), turned angle degrees counter-clockwise about
// that corner, in face (a sans font when face is missing) at size pixels (-1: 11), bold when
// asked. transparent clears the painter's brush; otherwise a brush fills the text's box first.
// The painter's font and transform are restored. Nothing for a null painter.
void DrawRotatedText(const std::string& text, int x, int y, double angle, QPainter* painter, int size,
                     bool bold, const std::string& face, bool transparent);
// DrawRotatedText in 11-pixel Tahoma, not bold, not transparent.
void DrawTextTahoma(QPainter* painter, const std::string& text, int x, int y, double angle);

// What lets the user drag a control inside its parent and zoom it about the mouse point.
// Positions are in the control's coordinates.
struct ImagePanZoom {
  bool ctrlRequired = true;  // dragging only while Ctrl is held
  bool keepInside = true;    // after a drag the control is pushed back inside its parent
  int lastMouseX = 0;        // the zoom anchor
  int lastMouseY = 0;
  QPointer<QWidget> control;  // not owned
  bool dragging = false;
  int dragStartX = 0;
  int dragStartY = 0;
  bool zoomAboutAnchor = true;
};

// True (and nothing changes) when Ctrl is required and not held, so the caller acts itself;
// otherwise a drag starts at (x, y) and the result is false.
bool DragControlDown(ImagePanZoom& record, Qt::KeyboardModifiers modifiers, int x, int y);
// Keeps (x, y) as the anchor; while dragging (with Ctrl when required) moves the control by
// the travel since the press.
void DragControlMove(ImagePanZoom& record, Qt::KeyboardModifiers modifiers, int x, int y);
// Ends the drag. With a drag on (Ctrl held when required), a control and keepInside, pushes
// the control back inside its parent (left, top, then right, bottom edges) and returns false;
// otherwise true.
bool DragControlUp(ImagePanZoom& record, Qt::KeyboardModifiers modifiers);
// Scales the control by factor about the anchor (a QLabel then stretches its picture); a step
// that would make a side smaller than 1 pixel is skipped.
void ZoomControl(ImagePanZoom& record, float factor);

// Routes the mouse presses, moves and releases of the record's control to the drag functions.
// A press that starts no drag, and every event outside a drag, pass on to the control.
class PanZoomFilter : public QObject {
  Q_OBJECT
 public:
  // Installs itself on record.control (which must be set) and is owned by it; the record must
  // outlive the control.
  explicit PanZoomFilter(ImagePanZoom& record);
  // Called with DragControlUp's result after each drag.
  std::function<void(bool)> onDragEnd;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ImagePanZoom& record_;
};

// Gives control to record with its two flags, clears the record's drag and routes the control's
// mouse to it (a PanZoomFilter owned by the control). The record must outlive the control.
PanZoomFilter* AttachPanZoom(ImagePanZoom& record, QWidget* control, bool ctrlRequired, bool keepInside);

// Runs handler at every left double click on control (on its viewport when it scrolls, so a
// memo's double click is seen), before the control's own handling, which goes on as usual.
// The filter is owned by the control.
void OnDoubleClick(QWidget* control, std::function<void()> handler);
// Runs handler at every left click (button release) on control, in the same way.
void OnClick(QWidget* control, std::function<void()> handler);
// Runs handler after every change of control's size.
void OnResize(QWidget* control, std::function<void()> handler);

// The hourglass for the object's lifetime; the previous cursor comes back when it goes.
class HourglassCursor {
 public:
  HourglassCursor();
  ~HourglassCursor();
  HourglassCursor(const HourglassCursor&) = delete;
  HourglassCursor& operator=(const HourglassCursor&) = delete;
};

}  // namespace tessaro
