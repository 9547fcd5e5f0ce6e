#pragma once
// Drives a real top-level window as a user does: the window is shown at a screen size and
// exposed, mouse and key input enter through the window system at window coordinates (so they
// reach whatever widget is really there, and a hidden or covered widget gets nothing), and the
// checks look at what the window shows: its grabbed pixels and its visible texts.
//
// A test never makes a hidden widget visible and never calls a handler in place of the input:
// if the user cannot reach a control, neither can the test.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class QMenu;

namespace tessaro::test {

// The screens the road tests use: a small laptop and a common desktop.
inline constexpr QSize kLaptopScreen{1366, 768};
inline constexpr QSize kDesktopScreen{1600, 1000};

class WindowHarness {
 public:
  // Shows window (a top-level widget) in its normal state at size and waits until it is exposed.
  // The window's own minimum size wins over size, as a window manager would allow; FitsIn() tells.
  explicit WindowHarness(QWidget& window, QSize size = kLaptopScreen);
  WindowHarness(const WindowHarness&) = delete;
  WindowHarness& operator=(const WindowHarness&) = delete;

  QWidget& Window() const { return window_; }
  // True when the window, as shown, is no larger than size.
  bool FitsIn(QSize size) const;

  // The deepest visible widget under a window point (the window itself where no child is).
  QWidget* WidgetAt(QPoint windowPoint) const;
  // Window coordinates of the centre of widget, when the widget is visible there and not covered
  // (the widget at that point is widget or one of its children); nullopt otherwise.
  std::optional<QPoint> PointOf(const QWidget& widget) const;
  // The rectangle widget covers, in window coordinates (empty when it is not visible).
  QRect RectOf(const QWidget& widget) const;
  // Where a visible text is shown and reachable: a button, check box, label, tab, list or table
  // item, menu-bar title or group box title whose text (without '&' marks) equals text. The
  // first match in window order, top to bottom; nullopt when no visible widget shows it.
  std::optional<QPoint> PointOfText(const QString& text) const;

  // Mouse input at window coordinates, through the window system. Buttons pressed by Press stay
  // held for later moves until Release.
  void MoveMouse(QPoint windowPoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Press(QPoint windowPoint, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Release(QPoint windowPoint, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Click(QPoint windowPoint, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void DoubleClick(QPoint windowPoint, Qt::MouseButton button = Qt::LeftButton,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // A press at from, moves in steps to to, and a release there.
  void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier, int steps = 8);
  // One wheel notch (delta 120 is one step up/away) at a window point, to the widget there.
  void Wheel(QPoint windowPoint, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Clicks the visible text (see PointOfText); false when it is not shown.
  bool ClickText(const QString& text, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  bool DoubleClickText(const QString& text);
  // Clicks the tab of that text on a shown tab bar; while the tab is scrolled out of view, the
  // bar's arrow button towards it is clicked first, as a user would. False when no shown tab bar
  // holds the tab or it cannot be brought into view.
  bool ClickTab(const QString& text);

  // Keys as typed: to the widget with the keyboard focus in the active window.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Type(const QString& text);

  // Opens the menu-bar menu titled path[0] by clicking its title, then clicks each further item
  // in the popup that opened (a sub-menu opens by its item). False when an item is not there or
  // is disabled; the menus are closed again then.
  bool ChooseMenu(const QStringList& path);
  // The popup menu that is open now (a context menu after a right click), or null.
  static QMenu* OpenPopup();
  // Clicks item in the open popup; false when there is no popup, or no enabled item of that text.
  static bool ChoosePopupItem(const QString& item);
  // Clicks the item of that text in the open drop-down list (a combo box's, opened by clicking
  // the box), scrolled into view first as a user would; false when no list is open or no item
  // of that text is there.
  bool ChooseListItem(const QString& item);

  // Lets queued work run: posted events, timers and repaints, for ms milliseconds at least.
  static void Settle(int ms = 30);

  // What the window shows now, in window coordinates (device-independent pixels).
  QImage Grab() const;
  QImage Grab(QRect windowRect) const;
  // The texts of every visible widget in the window: buttons, labels, line edits, status bar
  // panels, tabs, group boxes and window title.
  QStringList VisibleTexts() const;
  bool ShowsText(const QString& text) const;

  // The shown controls inside area (buttons, check boxes, labels, combo and spin boxes, line
  // edits, lists) that a user does not see whole: cut by the edge of a widget around them (a
  // scroll area cuts only across the way it cannot scroll) or by the window's, or narrower than
  // their text needs. Each as "objectName (class) text"; empty when all are whole.
  QStringList CutControls(const QWidget& area) const;

  // How many different colours image holds, counting at most limit of them.
  static int DistinctColours(const QImage& image, int limit = 4096);
  // The share (0..1) of image's pixels that are not colour.
  static double ShareNotOf(const QImage& image, QRgb colour);

 private:
  void SendMouse(QPoint windowPoint, Qt::MouseButton button, int type, Qt::KeyboardModifiers modifiers);

  QWidget& window_;
  Qt::MouseButtons held_ = Qt::NoButton;
};

}  // namespace tessaro::test
