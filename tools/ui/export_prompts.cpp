#include "tools/ui/export_prompts.h"

#include "data/projection_chooser.h"
#include "foundation/ascii_text.h"
#include "platform/prompts.h"
#include "tools/survey_rows.h"

namespace tessaro {

std::optional<std::string> AskTabPath(const FileGrid& table, std::string_view suffix) {
  return Prompts().SaveFile(SaveDialogTab(table, suffix));
}

std::optional<std::string> AskCoordSys() {
  std::optional<std::string> clause = ProjectionChooser().Choose();
  if (!clause) return std::nullopt;
  return std::string(TrimControls(*clause));
}

std::string InitialCoordSys() {
  ProjectionChooserState chooser;
  chooser.Open();
  return std::string(TrimControls(chooser.GetCoordSys()));
}

}  // namespace tessaro
