#pragma once
// The modal dialog "Choose Projection/Datum": a view over a ProjectionChooserState, and the
// ProjectionChooserInterface the program installs so its MapInfo outputs can ask for a clause.

#include <QDialog>
#include <QPointer>
#include <optional>
#include <string>

#include "data/mapinfo/projection_chooser.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tessaro {

class TProjectionChooser : public QDialog {
 public:
  // Builds the form, then reads the projection list and the history (ProjectionChooserState::Open).
  explicit TProjectionChooser(QWidget* owner = nullptr);

  // The chosen clause (read it after the dialog returned OK).
  std::string GetCoordSys() const { return state_.GetCoordSys(); }
  // The clause of a projection found by name; the lists follow the find.
  std::string FindProjection(const std::string& name);
  // Shows the data's own projection as the choice (ProjectionChooserState::OfferDataProjection).
  void OfferDataProjection(const DataProjection& own);
  ProjectionChooserState& State() { return state_; }

  // The handlers, public so that tests can drive the form as a user would.
  void ComboBoxCatChange(int index);
  void ComboBoxCatMembersChange(int index);
  void ButtonOKClick();
  void ButtonSelectProjFileClick();
  void ButtonAdvancedClick();
  void ListBoxHistoryClick();
  void ListBoxHistoryDblClick();
  void ButtonSearchClick();

  QComboBox* ComboBoxCat = nullptr;
  QComboBox* ComboBoxCatMembers = nullptr;
  QListWidget* ListBoxHistory = nullptr;
  QLabel* LabelProjDetails = nullptr;
  QLabel* LabelProjectionFile = nullptr;
  QLineEdit* EditSearch = nullptr;
  QPushButton* ButtonAdvanced = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  void BuildForm();
  // Shows the state's lists, selections and clause; signals stay blocked meanwhile.
  void ShowState();
  void ShowHistory();

  ProjectionChooserState state_;
  bool expanded_ = false;
};

// The chooser on the dialog above, parented to the active window.
class QtProjectionChooser final : public ProjectionChooserInterface {
 public:
  explicit QtProjectionChooser(QWidget* fallbackParent = nullptr) : fallbackParent_(fallbackParent) {}
  using ProjectionChooserInterface::Choose;
  std::optional<std::string> Choose(const std::optional<DataProjection>& own) override;

 private:
  QPointer<QWidget> fallbackParent_;
};

}  // namespace tessaro
