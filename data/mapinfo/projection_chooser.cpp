#include "data/mapinfo/projection_chooser.h"

#include <QCoreApplication>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "data/table/file_grid.h"
#include "foundation/comma_text.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/settings.h"
#include "platform/prompts.h"

namespace tessaro {

const char* const kDefaultCoordSys =
    "CoordSys Earth Projection 8, 74, \"m\", -111, 0, 0.9996, 500000, 0 Bounds (-7745844.29605, "
    "-9997964.94315) (8745844.29605, 9997964.94315)";
const char* const kProjectionChooserKey = "ProjectionChooser";
const char* const kUserProjectionFileName = "MAPINFOW.PRJ";
const char* const kOwnProjectionFileName = "tessaro.prj";
const char* const kDataProjectionCategory = "Projection of the data";

namespace {

constexpr const char* kClauseStart = "  CoordSys Earth Projection ";
constexpr int kLastClauseCell = 9;
// A member line needs its name, a projection type and a datum to make a usable clause.
constexpr std::size_t kFewestMemberCells = 3;

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::string WithoutDashes(std::string text) {
  for (auto at = text.find("---"); at != std::string::npos; at = text.find("---")) text.erase(at, 3);
  return text;
}

bool StartsCategory(std::string_view firstCell) { return firstCell.find("---") != std::string_view::npos; }

std::string ExecutableFolder() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : exe.parent_path().string();
}

}  // namespace

int EpsgOfMemberName(const std::string& name) {
  const auto at = name.rfind("\\p");
  if (at == std::string::npos) return 0;
  return std::max(0, ToInteger(std::string_view(name).substr(at + 2), 0));
}

std::string MapInfoUnitName(const std::string& code) {
  switch (ToInteger(code, -1)) {
    case 0: return "mi";
    case 1: return "km";
    case 2: return "in";
    case 3: return "ft";
    case 4: return "yd";
    case 5: return "mm";
    case 6: return "cm";
    case 8: return "survey ft";
    case 9: return "nmi";
    default: return "m";
  }
}

std::string BuildCoordSysClause(const std::vector<std::string>& cells) {
  std::string clause = kClauseStart;
  const int count = std::min(static_cast<int>(cells.size()) - 1, kLastClauseCell);
  for (int i = 1; i <= count; ++i) {
    if (i > 1) clause += ',';
    if (i == 3)
      clause += " \"" + MapInfoUnitName(cells[3]) + "\"";
    else
      clause += cells[static_cast<std::size_t>(i)];
  }
  return clause;
}

std::string ClauseFromProjectionLine(const std::string& line) {
  return BuildCoordSysClause(SplitFields(line, SplitRule::CommaText()));
}

bool IsCoordSysClause(const std::string& text) {
  const std::string trimmed = Trim(text);
  if (trimmed.size() < 8) return false;
  std::string start = trimmed.substr(0, 8);
  std::transform(start.begin(), start.end(), start.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return start == "coordsys";
}

std::vector<std::string> OwnProjectionFileCandidates() {
  std::vector<std::string> candidates;
  const std::string folder = ExecutableFolder();
  if (!folder.empty()) candidates.push_back(folder + "/" + kOwnProjectionFileName);
#ifdef TESSARO_SOURCE_DATA_DIR
  candidates.push_back(std::string(TESSARO_SOURCE_DATA_DIR) + "/projections/" + kOwnProjectionFileName);
#endif
  return candidates;
}

ProjectionChooserState::ProjectionChooserState() : clause_(kDefaultCoordSys) {}
ProjectionChooserState::~ProjectionChooserState() = default;

void ProjectionChooserState::Open() {
  LoadProjectionFile();
  LoadHistory();
}

bool ProjectionChooserState::LoadProjectionFile() {
  std::vector<std::string> candidates;
  const std::string stored = RegReadString("ProjectionFile", kProjectionChooserKey);
  if (!stored.empty()) candidates.push_back(stored);
  candidates.push_back(CurrentFolderWithSlash() + kUserProjectionFileName);
  for (const std::string& own : OwnProjectionFileCandidates()) candidates.push_back(own);
  std::string found;
  for (const std::string& candidate : candidates) {
    found = FindExistingFile(candidate);
    if (!found.empty()) break;
  }
  if (found.empty()) found = FindExistingFile(AskProjectionFile());
  const bool read = !found.empty() && ReadFound(found);

  SelectCategory(std::max(0, ToInteger(RegReadString("CatIndex", kProjectionChooserKey), 0)));
  SelectMember(ToInteger(RegReadString("CatMemberIndex", kProjectionChooserKey), 0));
  return read;
}

bool ProjectionChooserState::ReadFound(const std::string& path) {
  // Our own list is never remembered, so a user's list put in the working folder later still wins.
  const auto own = OwnProjectionFileCandidates();
  if (std::find(own.begin(), own.end(), path) == own.end())
    RegWriteString("ProjectionFile", path, kProjectionChooserKey);
  projectionFile_ = path;
  return ReadProjectionFile(path);
}

std::string ProjectionChooserState::AskProjectionFile() const {
  FileDialogRequest request;
  request.title = "Select MapInfo Projection File";
  request.fileName = kUserProjectionFileName;
  // Any list in the same line form may be chosen, not only one under MapInfo's own name.
  request.filter = "MAPINFOW.PRJ (MAPINFOW.PRJ mapinfow.prj);;Projection lists (*.prj *.PRJ)";
  request.defaultSuffix = "PRJ";
  return Prompts().OpenFile(request).value_or(std::string());
}

bool ProjectionChooserState::ReadProjectionFile(const std::string& path) {
  // Listing a file a second time must not repeat its categories, so each read replaces them.
  categories_.clear();
  categoryIndex_ = -1;
  memberIndex_ = -1;
  auto table = std::make_unique<FileGrid>(path);
  const int rows = static_cast<int>(table->rows.size());
  for (int row = 0; row < rows; ++row) {
    const std::string_view first = table->CellView(0, row);
    if (!StartsCategory(first)) continue;
    ProjectionCategory category{WithoutDashes(std::string(first)), {}};
    for (++row; row < rows && !table->CellView(0, row).empty(); ++row) {
      const CellRow& cells = table->RowStrings(row);
      ProjectionMember member{std::string(cells.Cell(0)), {}};
      for (int i = 0; i < static_cast<int>(cells.Size()); ++i) member.cells.emplace_back(cells.Cell(i));
      category.members.push_back(std::move(member));
    }
    categories_.push_back(std::move(category));
  }
  const bool any = table->rowCount > 0;
  table_ = std::move(table);
  if (!categories_.empty()) SelectCategory(0);
  return any;
}

const std::vector<ProjectionMember>& ProjectionChooserState::Members() const {
  static const std::vector<ProjectionMember> none;
  if (categoryIndex_ < 0 || categoryIndex_ >= static_cast<int>(categories_.size())) return none;
  return categories_[static_cast<std::size_t>(categoryIndex_)].members;
}

void ProjectionChooserState::SelectCategory(int index) {
  categoryIndex_ = index >= 0 && index < static_cast<int>(categories_.size()) ? index : -1;
  if (categoryIndex_ < 0) return;
  if (Members().empty()) {
    memberIndex_ = -1;
    return;
  }
  SelectMember(0);
}

void ProjectionChooserState::SelectMember(int index) {
  const auto& members = Members();
  memberIndex_ = index >= 0 && index < static_cast<int>(members.size()) ? index : -1;
  clause_ = kDefaultCoordSys;
  if (memberIndex_ < 0) return;
  const ProjectionMember& member = members[static_cast<std::size_t>(memberIndex_)];
  memberName_ = member.name;
  clause_ = member.ownClause.empty() ? BuildCoordSysClause(member.cells) : member.ownClause;
}

bool ProjectionChooserState::OwnSelected() const {
  const auto& members = Members();
  return memberIndex_ >= 0 && memberIndex_ < static_cast<int>(members.size()) &&
         !members[static_cast<std::size_t>(memberIndex_)].ownClause.empty();
}

void ProjectionChooserState::OfferDataProjection(const DataProjection& own) {
  if (own.clause.empty()) return;
  // The projection type and datum of the clause ("Earth Projection 9, 74, ..."), so that only
  // members that may be the same system are handed to GDAL.
  const auto parameters = own.clause.find("Projection");
  const std::vector<std::string> ownCells =
      parameters == std::string::npos
          ? std::vector<std::string>()
          : SplitFields(std::string_view(own.clause).substr(parameters + 10), SplitRule::CommaText());
  int foundCategory = -1, foundMember = -1;
  // By the EPSG code a member's name carries, else as GDAL compares the systems.
  for (const bool byCode : {true, false}) {
    if (byCode && own.epsg <= 0) continue;
    for (std::size_t c = 0; c < categories_.size() && foundCategory < 0; ++c) {
      const auto& members = categories_[c].members;
      for (std::size_t m = 0; m < members.size() && foundCategory < 0; ++m) {
        const ProjectionMember& member = members[m];
        const bool same =
            byCode ? EpsgOfMemberName(member.name) == own.epsg
                   : member.ownClause.empty() && member.cells.size() > 2 && ownCells.size() > 1 &&
                         member.cells[1] == ownCells[0] && member.cells[2] == ownCells[1] &&
                         SameCoordinateSystem(BuildCoordSysClause(member.cells), own.clause);
        if (!same) continue;
        foundCategory = static_cast<int>(c);
        foundMember = static_cast<int>(m);
      }
    }
    if (foundCategory >= 0) break;
  }
  if (foundCategory < 0) {
    // Offered under its own name; a second offer replaces the first.
    const int at = IndexOfCategory(kDataProjectionCategory);
    ProjectionCategory category{kDataProjectionCategory, {ProjectionMember{own.name, {own.name}, own.clause}}};
    if (at >= 0) {
      categories_[static_cast<std::size_t>(at)] = std::move(category);
      foundCategory = at;
    } else {
      categories_.push_back(std::move(category));
      foundCategory = static_cast<int>(categories_.size()) - 1;
    }
    foundMember = 0;
  }
  SelectCategory(foundCategory);
  SelectMember(foundMember);
  historyIndex_ = -1;
}

int ProjectionChooserState::IndexOfCategory(const std::string& name) const {
  for (std::size_t i = 0; i < categories_.size(); ++i)
    if (categories_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string ProjectionChooserState::FindProjection(const std::string& name) {
  if (!table_) return clause_;
  int row = -1;
  std::string line;
  if (!table_->FindLineText(name, row, line, 0, false, false)) return clause_;
  const std::vector<std::string> cells = SplitFields(line, SplitRule::CommaText());
  // A name found only in a category title or a stray line has no parameters: the clause it
  // would give is unusable, so the chooser keeps what it had.
  if (cells.size() < kFewestMemberCells || StartsCategory(cells[0])) return clause_;
  int categoryRow = row;
  while (categoryRow > 0 && !StartsCategory(table_->CellView(0, categoryRow))) --categoryRow;
  SelectCategory(IndexOfCategory(WithoutDashes(std::string(table_->CellView(0, categoryRow)))));
  const std::string memberName(table_->CellView(0, row));
  const auto& members = Members();
  const auto at = std::find_if(members.begin(), members.end(),
                               [&](const ProjectionMember& m) { return m.name == memberName; });
  SelectMember(at == members.end() ? -1 : static_cast<int>(at - members.begin()));
  memberName_ = memberName;
  clause_ = BuildCoordSysClause(cells);
  return clause_;
}

void ProjectionChooserState::Search(const std::string& text) {
  const std::string trimmed = Trim(text);
  if (!trimmed.empty()) FindProjection(trimmed);
}

void ProjectionChooserState::AddToHistory(const std::string& name) {
  if (name.empty()) return;
  history_.erase(std::remove(history_.begin(), history_.end(), name), history_.end());
  history_.insert(history_.begin(), name);
  historyIndex_ = 0;
}

void ProjectionChooserState::LoadHistory() {
  std::vector<std::string> stored;
  for (int i = 0; i < kHistoryLength; ++i) {
    std::string item = RegReadMultiString("History." + std::to_string(i), kProjectionChooserKey);
    if (!item.empty() && std::find(stored.begin(), stored.end(), item) == stored.end())
      stored.push_back(std::move(item));
  }
  history_ = std::move(stored);
  if (!history_.empty()) SelectHistory(0);
}

void ProjectionChooserState::SelectHistory(int index) {
  if (index < 0 || index >= static_cast<int>(history_.size())) return;
  historyIndex_ = index;
  clause_ = FindProjection(Trim(history_[static_cast<std::size_t>(index)]));
}

void ProjectionChooserState::RemoveHistoryItem(int index) {
  if (index < 0 || index >= static_cast<int>(history_.size())) return;
  history_.erase(history_.begin() + index);
  historyIndex_ = history_.empty() ? -1 : std::min(index, static_cast<int>(history_.size()) - 1);
}

void ProjectionChooserState::Accept() {
  if (OwnSelected()) return;
  RegWriteString("CatIndex", std::to_string(categoryIndex_), kProjectionChooserKey);
  RegWriteString("CatMemberIndex", std::to_string(memberIndex_), kProjectionChooserKey);
  AddToHistory(memberName_);
}

void ProjectionChooserState::Close() {
  if (!OwnSelected()) AddToHistory(memberName_);
  // The key must exist for the multi-string values to be written.
  RegReadString("ProjectionFile", kProjectionChooserKey);
  for (int i = 0; i < kHistoryLength; ++i) {
    const std::string item =
        i < static_cast<int>(history_.size()) ? history_[static_cast<std::size_t>(i)] : "";
    RegWriteMultiString("History." + std::to_string(i), item, kProjectionChooserKey);
  }
}

void ProjectionChooserState::SelectProjectionFile() {
  RegWriteString("ProjectionFile", AskProjectionFile(), kProjectionChooserKey);
  LoadProjectionFile();
}

namespace {

class HeadlessChooser final : public ProjectionChooserInterface {
 public:
  std::optional<std::string> Choose(const std::optional<DataProjection>&) override { return std::nullopt; }
};

HeadlessChooser& Headless() {
  static HeadlessChooser chooser;
  return chooser;
}

ProjectionChooserInterface*& Installed() {
  static ProjectionChooserInterface* chooser = nullptr;
  return chooser;
}

}  // namespace

ProjectionChooserInterface& ProjectionChooser() {
  ProjectionChooserInterface* chooser = Installed();
  return chooser ? *chooser : Headless();
}

ProjectionChooserInterface* SetProjectionChooser(ProjectionChooserInterface* chooser) {
  ProjectionChooserInterface* previous = Installed();
  Installed() = chooser;
  return previous;
}

std::optional<std::string> ScriptedProjectionChooser::Choose(const std::optional<DataProjection>& own) {
  offered_.push_back(own);
  const auto index = static_cast<std::size_t>(asked_++);
  return index < answers_.size() ? answers_[index] : std::nullopt;
}

}  // namespace tessaro
