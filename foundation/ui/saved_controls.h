#pragma once
// Option controls whose values live in the settings store, and saved window places.
// A control takes part through two dynamic properties: "tag" (int: 1 check box, 2 line edit,
// 3 labelled edit) and "hint" (the value name in the store; not the tooltip).

#include <QLineEdit>
#include <QWidget>
#include <string>

#include "foundation/settings.h"

class QLabel;

namespace tessaro {

// An edit box with a caption label above it.
class LabeledEdit : public QWidget {
  Q_OBJECT
 public:
  explicit LabeledEdit(QWidget* parent = nullptr);
  QLabel* Label() const { return label_; }
  QLineEdit* Edit() const { return edit_; }
  QString text() const { return edit_->text(); }
  void setText(const QString& text) { edit_->setText(text); }
  QString placeholderText() const { return edit_->placeholderText(); }
  void setPlaceholderText(const QString& text) { edit_->setPlaceholderText(text); }

 private:
  QLabel* label_;
  QLineEdit* edit_;
};

// Sets the "tag" and "hint" properties that SaveControls and RestoreControls read.
void SetControlTag(QWidget* control, int tag, const std::string& hint);

// Writes each direct child's value under its hint: tag 1 check box "True"/"False", tag 2 line
// edit or tag 3 labelled edit its text. Other children are skipped; nothing for nullptr.
void SaveControls(QWidget* container, const std::string& subkey);
// Reads the stored values back; a control whose value is not stored keeps its state. A check
// box is checked when the value is empty or "true" in any case; an edit takes the value, or its
// placeholder text when the value is empty.
void RestoreControls(const std::string& subkey, QWidget* container);
// As RestoreControls, but an edit takes a stored value as it is, an empty one included (the main
// window's options page).
void RestoreOptionControls(const std::string& subkey, QWidget* container);

// Writes the form's size and position under its hint property; nothing for nullptr.
void SaveFormPosition(QWidget* form, const std::string& subkey);
// Restores them, kept on desktop (RestoreFormPlace); nothing for nullptr.
void RestoreFormPosition(const std::string& subkey, QWidget* form, const FormPlace& desktop);
// As above on the virtual desktop of all screens.
void RestoreFormPosition(const std::string& subkey, QWidget* form);

}  // namespace tessaro
