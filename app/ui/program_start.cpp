#include "app/ui/program_start.h"

#include <QApplication>
#include <clocale>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "data/mapinfo/projection_chooser.h"
#include "foundation/constants.h"
#include "platform/prompts.h"

namespace tessaro {

ProgramStart::ProgramStart(int argc, char* argv[]) {
  // Qt takes the locale from the environment; numbers are read and written with "." always.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setOrganizationName("Kesk");
  QApplication::setApplicationName(ProductName());
  SetProcessArguments(std::vector<std::string>(argv + 1, argv + argc));
  SetPrompts(&prompts_);
  SetProgress(&progress_);
  SetProjectionChooser(&projectionChooser_);
}

ProgramStart::~ProgramStart() {
  SetProjectionChooser(nullptr);
  SetProgress(nullptr);
  SetPrompts(nullptr);
}

}  // namespace tessaro
