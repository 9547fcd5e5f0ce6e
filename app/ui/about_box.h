#pragma once
// The about box: the product's name, description and version, a link to a newer version when
// the update check finds one, and a link to the maker's home page when an update host is set.
// Made for one showing (through RunModal) and freed by its user.

#include <QDialog>
#include <QLabel>

class QPushButton;

namespace tessaro {

// A label that reports a left click, drawn as a link.
class LinkLabel : public QLabel {
  Q_OBJECT
 public:
  explicit LinkLabel(QWidget* parent = nullptr);
 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class TFormAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TFormAbout(QWidget* owner = nullptr);

  // Caption, version and the new-version link; runs whenever the box is shown.
  void FormShow();
  // Asks the update host and shows "New Version Available: " and its version when it differs.
  void ShowNewVersionLink();
  void LabelLinkClick();
  void LabelHomeClick();
  void ButtonCloseClick();

  QLabel* ImageIcon = nullptr;
  QLabel* LabelProduct = nullptr;
  QLabel* LabelVersion = nullptr;
  LinkLabel* LabelLink = nullptr;
  LinkLabel* LabelHome = nullptr;
  QLabel* LabelDescription = nullptr;
  QPushButton* ButtonClose = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace tessaro
