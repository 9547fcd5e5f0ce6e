// The command line of a main window.

#include <QAction>

#include <filesystem>

#include "app/command_line.h"
#include "app/recent_files.h"
#include "mainwindow/file_opening.h"
#include "mainwindow/main_form.h"

namespace tessaro {
namespace {

std::string AbsoluteFilePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  return error ? path : whole.lexically_normal().generic_string();
}

}  // namespace

void TCSVMainForm::OpenFromCommandLine(const std::string& text) {
  switch (ReadCommandLine(text, RecentFileExists(text))) {
    // A relative name is kept whole, so that the recent files open it from any folder.
    case CommandLineRequest::OpenFile: OpenDataFile(AbsoluteFilePath(text), false); break;
    case CommandLineRequest::MissingFile: ShowMessage(MissingFileMessage(text)); break;
    case CommandLineRequest::HeaderOnly: MenuLoadHeaderOnly->setChecked(true); break;
    case CommandLineRequest::Last:
      RebuildRecentMenu();
      if (FirstRecentItem) RecentFileMenuClick(FirstRecentItem);
      break;
    case CommandLineRequest::Clipboard: LoadClipboard(); break;
    case CommandLineRequest::Nothing: break;
  }
  RebuildRecentMenu();
  MapRedrawArmed = Autoplotonload1->isChecked();
  AutoSizeColumns(StringGrid);
}

}  // namespace tessaro
