#include "foundation/ui/saved_controls.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QVariant>

#include "platform/text_codec.h"

namespace tessaro {
namespace {

enum ControlTag { kCheckBoxTag = 1, kEditTag = 2, kLabeledEditTag = 3 };

int TagOf(const QWidget* control) { return control->property("tag").toInt(); }

std::string HintOf(const QObject* control) {
  const QVariant hint = control->property("hint");
  if (hint.typeId() == QMetaType::QByteArray) return hint.toByteArray().toStdString();
  return TextBytes(hint.toString());
}

// Direct child widgets in child order; controls inside nested panels are not visited.
QList<QWidget*> DirectChildren(QWidget* container) {
  return container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

bool EqualsTrue(const std::string& text) {
  return QString::fromStdString(text).compare("true", Qt::CaseInsensitive) == 0;
}

// The line edit behind a control whose class matches its tag, else nullptr.
QLineEdit* EditOf(QWidget* control, int tag) {
  if (tag == kEditTag) return qobject_cast<QLineEdit*>(control);
  if (tag == kLabeledEditTag) {
    auto* labeled = qobject_cast<LabeledEdit*>(control);
    return labeled ? labeled->Edit() : nullptr;
  }
  return nullptr;
}

// An empty stored value leaves an edit with its placeholder text when keepPlaceholder is set.
void Restore(const std::string& subkey, QWidget* container, bool keepPlaceholder) {
  if (!container) return;
  for (QWidget* control : DirectChildren(container)) {
    const int tag = TagOf(control);
    // Nothing stored yet (a first start, or an option added since the last save): the control
    // keeps the state the form gave it, which is the option's intended default.
    if (!RegValueExists(HintOf(control), subkey)) continue;
    if (tag == kCheckBoxTag) {
      if (auto* box = qobject_cast<QCheckBox*>(control)) {
        const std::string value = RegReadString(HintOf(control), subkey);
        box->setChecked(value.empty() || EqualsTrue(value));
      }
    } else if (QLineEdit* edit = EditOf(control, tag)) {
      const std::string value = RegReadString(HintOf(control), subkey);
      edit->setText(value.empty() && keepPlaceholder ? edit->placeholderText() : DisplayText(value));
    }
  }
}

}  // namespace

LabeledEdit::LabeledEdit(QWidget* parent)
    : QWidget(parent), label_(new QLabel(this)), edit_(new QLineEdit(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(label_);
  layout->addWidget(edit_);
  label_->setBuddy(edit_);
}

void SetControlTag(QWidget* control, int tag, const std::string& hint) {
  control->setProperty("tag", tag);
  control->setProperty("hint", DisplayText(hint));
}

void SaveControls(QWidget* container, const std::string& subkey) {
  if (!container) return;
  for (QWidget* control : DirectChildren(container)) {
    const int tag = TagOf(control);
    if (tag == kCheckBoxTag) {
      if (auto* box = qobject_cast<QCheckBox*>(control)) {
        RegWriteString(HintOf(control), box->isChecked() ? "True" : "False", subkey);
      }
    } else if (QLineEdit* edit = EditOf(control, tag)) {
      RegWriteString(HintOf(control), TextBytes(edit->text()), subkey);
    }
  }
}

void RestoreControls(const std::string& subkey, QWidget* container) { Restore(subkey, container, true); }

void RestoreOptionControls(const std::string& subkey, QWidget* container) {
  Restore(subkey, container, false);
}

void SaveFormPosition(QWidget* form, const std::string& subkey) {
  if (!form) return;
  SaveFormPlace(HintOf(form), {form->x(), form->y(), form->width(), form->height()}, subkey);
}

void RestoreFormPosition(const std::string& subkey, QWidget* form, const FormPlace& desktop) {
  if (!form) return;
  const FormPlace current{form->x(), form->y(), form->width(), form->height()};
  const FormPlace place = RestoreFormPlace(subkey, HintOf(form), current, desktop);
  form->move(place.left, place.top);
  form->resize(place.width, place.height);
}

void RestoreFormPosition(const std::string& subkey, QWidget* form) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->virtualGeometry() : QRect(0, 0, 1920, 1080);
  RestoreFormPosition(subkey, form, {area.left(), area.top(), area.width(), area.height()});
}

}  // namespace tessaro
