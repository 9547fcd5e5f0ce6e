#pragma once
// The start of both programs (the main window's and the stand-alone grid window's): after the
// QApplication is made, the application's names, "." as the decimal separator, the command line
// and the interfaces the windows ask through (prompts, progress, projection chooser), installed
// for the object's lifetime. The grid window's own dialogs come with GridWindowDialogs.

#include "data/mapinfo/ui/projection_chooser_dialog.h"
#include "platform/ui/qt_prompts.h"
#include "platform/ui/status_bar_progress.h"

namespace tessaro {

class ProgramStart {
 public:
  // argc and argv as QApplication left them: the rest are the program's own, as bytes.
  ProgramStart(int argc, char* argv[]);
  ~ProgramStart();
  ProgramStart(const ProgramStart&) = delete;
  ProgramStart& operator=(const ProgramStart&) = delete;

  // The installed progress display, which needs the program's window as its fallback.
  StatusBarProgress& Progress() { return progress_; }

 private:
  QtPrompts prompts_;
  StatusBarProgress progress_;
  QtProjectionChooser projectionChooser_;
};

}  // namespace tessaro
