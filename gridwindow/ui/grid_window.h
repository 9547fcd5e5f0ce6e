#pragma once
// What a program or another window needs of the grid window without its form: opening one on a
// grid file, how it makes a main window for "Load in Tessaro", and the dialogs its windows ask
// through.

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace tessaro {

class QtRangeDialog;

// A grid window owned by owner, kept above the other windows, showing the grid file at path.
QWidget* OpenGridWindow(QWidget* owner, const std::string& path);

// How a new main window is made with a command text. The grid window sits below the main window
// and cannot name it, so the main program sets this once at start. The stand-alone grid program
// sets none, and "Load in Tessaro" then starts the main program as a process of its own.
using MainWindowMaker = std::function<QWidget*(QWidget* owner, const std::string& commandText)>;
void SetMainWindowMaker(MainWindowMaker maker);

// The range dialog ("Set Ranges") the grid windows ask through, installed for the object's
// lifetime by a program that shows grid windows.
class GridWindowDialogs {
 public:
  GridWindowDialogs();
  ~GridWindowDialogs();
  GridWindowDialogs(const GridWindowDialogs&) = delete;
  GridWindowDialogs& operator=(const GridWindowDialogs&) = delete;

 private:
  std::unique_ptr<QtRangeDialog> rangeDialog_;
};

}  // namespace tessaro
