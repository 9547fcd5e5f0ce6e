#include "platform/ui/qt_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include "platform/text_codec.h"

namespace tessaro {
namespace {

QMessageBox::Icon ToQt(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Warning: return QMessageBox::Warning;
    case PromptIcon::Error: return QMessageBox::Critical;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QString StartPath(const FileDialogRequest& request) {
  QString folder = DisplayText(request.folder);
  QString name = DisplayText(request.fileName);
  if (folder.isEmpty()) return name;
  if (name.isEmpty()) return folder;
  return QDir(folder).filePath(name);
}

std::string PathBytes(const QString& path) { return QDir::fromNativeSeparators(path).toStdString(); }

}  // namespace

QWidget* QtPrompts::Parent() const {
  if (QWidget* active = QApplication::activeWindow()) return active;
  return fallbackParent_.data();
}

void QtPrompts::Message(const std::string& text, const std::string& title, PromptIcon icon) {
  QMessageBox box(ToQt(icon), DisplayText(title), DisplayText(text), QMessageBox::Ok, Parent());
  box.exec();
}

void QtPrompts::TimedMessage(const std::string& text, const std::string& title, int milliseconds) {
  QMessageBox box(QMessageBox::Information, DisplayText(title), DisplayText(text), QMessageBox::Ok, Parent());
  QTimer::singleShot(std::max(milliseconds, 0), &box, [&box] { box.done(QMessageBox::Ok); });
  box.exec();
}

PromptAnswer QtPrompts::Question(const std::string& text, const std::string& title, PromptButtons buttons,
                                 PromptIcon icon) {
  QMessageBox::StandardButtons standard = QMessageBox::Ok;
  switch (buttons) {
    case PromptButtons::Ok: standard = QMessageBox::Ok; break;
    case PromptButtons::OkCancel: standard = QMessageBox::Ok | QMessageBox::Cancel; break;
    case PromptButtons::YesNo: standard = QMessageBox::Yes | QMessageBox::No; break;
    case PromptButtons::YesNoCancel:
      standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
  }
  QMessageBox box(ToQt(icon), DisplayText(title), DisplayText(text), standard, Parent());
  switch (box.exec()) {
    case QMessageBox::Ok: return PromptAnswer::Ok;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    default: return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
  }
}

std::optional<std::string> QtPrompts::InputText(const std::string& title, const std::string& prompt,
                                                const std::string& initial) {
  bool ok = false;
  const QString text = QInputDialog::getText(Parent(), DisplayText(title), DisplayText(prompt),
                                             QLineEdit::Normal, DisplayText(initial), &ok);
  if (!ok) return std::nullopt;
  return TextBytes(text, initial);
}

std::optional<std::string> QtPrompts::OpenFile(const FileDialogRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptOpen);
}

std::vector<std::string> QtPrompts::OpenFiles(const FileDialogRequest& request) {
  std::vector<std::string> paths;
  for (const QString& path : QFileDialog::getOpenFileNames(Parent(), DisplayText(request.title),
                                                           StartPath(request), DisplayText(request.filter)))
    paths.push_back(PathBytes(path));
  return paths;
}

std::optional<std::string> QtPrompts::SaveFile(const FileDialogRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<std::string> QtPrompts::RunFileDialog(const FileDialogRequest& request, int acceptMode) const {
  QFileDialog dialog(Parent(), DisplayText(request.title), StartPath(request), DisplayText(request.filter));
  dialog.setAcceptMode(static_cast<QFileDialog::AcceptMode>(acceptMode));
  // An open dialog takes only a file that exists (a name typed without suffix gets the default).
  if (acceptMode == QFileDialog::AcceptOpen) dialog.setFileMode(QFileDialog::ExistingFile);
  if (!request.defaultSuffix.empty()) dialog.setDefaultSuffix(DisplayText(request.defaultSuffix));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return PathBytes(dialog.selectedFiles().first());
}

std::optional<std::string> QtPrompts::ChooseFolder(const std::string& title, const std::string& folder) {
  const QString path = QFileDialog::getExistingDirectory(Parent(), DisplayText(title), DisplayText(folder));
  if (path.isEmpty()) return std::nullopt;
  return PathBytes(path);
}

}  // namespace tessaro
