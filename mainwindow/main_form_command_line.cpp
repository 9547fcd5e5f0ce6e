// The command line of a main window.

#include <QAction>

#include "mainwindow/command_line.h"
#include "mainwindow/main_form.h"
#include "mainwindow/recent_files.h"

namespace tessaro {

void TCSVMainForm::OpenFromCommandLine(const std::string& text) {
  switch (ReadCommandLine(text, RecentFileExists(text))) {
    case CommandLineRequest::OpenFile: OpenDataFile(text, false); break;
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
