#include "tools/ui/export_prompts.h"

#include "data/mapinfo/data_projection.h"
#include "data/mapinfo/projection_chooser.h"
#include "foundation/ascii_text.h"
#include "platform/prompts.h"
#include "tools/survey_rows.h"

namespace tessaro {

std::optional<std::string> AskTabPath(const FileGrid& table, std::string_view suffix) {
  return Prompts().SaveFile(SaveDialogTab(table, suffix));
}

std::optional<std::string> AskCoordSys(const TabGrid* table) {
  std::optional<std::string> clause = ProjectionChooser().Choose(table ? ProjectionOfTable(*table) : std::nullopt);
  if (!clause) return std::nullopt;
  return std::string(TrimControls(*clause));
}

std::optional<ChosenProjection> LastChosenCoordSys() {
  ProjectionChooserState chooser;
  // The history alone first: without one there is nothing to look up, and the list is not read
  // (reading it may ask for a projection file).
  chooser.LoadHistory();
  if (chooser.History().empty()) return std::nullopt;
  chooser.Open();
  if (chooser.History().empty()) return std::nullopt;
  const std::string name(TrimControls(chooser.History().front()));
  if (chooser.MemberName() != name) return std::nullopt;
  return ChosenProjection{name, std::string(TrimControls(chooser.GetCoordSys()))};
}

}  // namespace tessaro
