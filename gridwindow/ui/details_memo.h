#pragma once
// The grid window's details memo: read-only text in a fixed-pitch font of 11 pixels, laid over
// the whole client area while shown; a double click asks to hide it.

#include <QPlainTextEdit>
#include <string>
#include <vector>

namespace tessaro {

inline constexpr const char* kViewDetailsCaption = "&View Details";
inline constexpr const char* kHideDetailsCaption = "Hide Details";

class DetailsMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit DetailsMemo(QWidget* parent = nullptr);

  // Replaces the text by the lines (bytes shown as UTF-8 when valid, else Latin-1).
  void SetLines(const std::vector<std::string>& lines);
  // The font size in points (the 11-pixel start counts as 8).
  int FontSize() const;
  void SetFontSize(int points);

 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The caption of the command that shows and hides the memo.
inline const char* DetailsCaption(bool memoShown) { return memoShown ? kHideDetailsCaption : kViewDetailsCaption; }

}  // namespace tessaro
