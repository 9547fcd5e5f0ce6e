#pragma once
// The logic of the projection chooser, without a window: the projection list read into
// categories and members, the CoordSys clause built from a member's line, finding a projection
// by name, the remembered category and member, and the history of chosen projections. The Qt
// dialog (data/mapinfo/ui/projection_chooser_dialog.h) is a view over one of these.
//
// A projection list holds lines in MapInfo's form: a line whose first cell contains "---" starts
// a category named by that cell without the dashes; the lines up to the next blank line are its
// members: the name, then the projection type, datum, unit code and up to six parameters.
//
// Settings live under "ProjectionChooser": "ProjectionFile", "CatIndex", "CatMemberIndex" and
// the history as "History.0" to "History.4".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/coordinate_system.h"

namespace tessaro {

class FileGrid;

// The clause used before anything is chosen, and whenever no member is selected.
extern const char* const kDefaultCoordSys;
// The settings subkey of the chooser.
extern const char* const kProjectionChooserKey;
// The name of a projection list the user may keep in the working folder.
extern const char* const kUserProjectionFileName;
// The name of the list shipped with the program.
extern const char* const kOwnProjectionFileName;
// The category that lists the data's own projection when no member of the list is that system.
extern const char* const kDataProjectionCategory;
// How many history items are kept between runs.
inline constexpr int kHistoryLength = 5;

// MapInfo's unit name of a projection-list unit code ("m" for codes it does not know).
std::string MapInfoUnitName(const std::string& code);
// "  CoordSys Earth Projection " followed by the member line's cells 1 and 2, the unit cell 3 as
// its quoted name, and cells 4 to 9, each only when the line has it (cell 0 is the name).
std::string BuildCoordSysClause(const std::vector<std::string>& cells);
// The clause of a projection-list line given as text (split as comma text).
std::string ClauseFromProjectionLine(const std::string& line);
// True when text (after leading blanks) starts with "CoordSys", ignoring case.
bool IsCoordSysClause(const std::string& text);
// The folders where the program's own projection list is looked for, in order: beside the
// executable, then the source tree's copy.
std::vector<std::string> OwnProjectionFileCandidates();

struct ProjectionMember {
  std::string name;
  std::vector<std::string> cells;  // the member's line, name first
  // The data's own projection when it is none of the list: its clause as it stands. Such a
  // member is offered for this choice only and never enters the history or the settings.
  std::string ownClause;
};

// The EPSG code a member's name carries after "\p" ("MGA Zone 53 (GDA94)\p28353"); 0 when none.
int EpsgOfMemberName(const std::string& name);

struct ProjectionCategory {
  std::string name;
  std::vector<ProjectionMember> members;
};

class ProjectionChooserState {
 public:
  // The default clause; nothing read yet.
  ProjectionChooserState();
  ~ProjectionChooserState();
  ProjectionChooserState(const ProjectionChooserState&) = delete;
  ProjectionChooserState& operator=(const ProjectionChooserState&) = delete;

  // What constructing the dialog does: LoadProjectionFile, then LoadHistory.
  void Open();
  // Finds the list (setting "ProjectionFile", the working folder, our own list, then asks),
  // reads it and restores the remembered category and member. False when no file was read.
  bool LoadProjectionFile();
  // The open-file dialog for a projection list; "" when cancelled.
  std::string AskProjectionFile() const;
  // Reads a list, replacing the categories listed so far; false when it cannot be read.
  bool ReadProjectionFile(const std::string& path);

  // Selects a category (-1 or out of range selects nothing) and its first member.
  void SelectCategory(int index);
  // Selects a member (-1 or out of range selects nothing); the clause follows the member, and
  // is the default clause when none is selected.
  void SelectMember(int index);
  // The clause of the first line containing name (ignoring case), selecting its category and
  // member; the current clause when nothing is listed or nothing matches.
  std::string FindProjection(const std::string& name);
  // Offers the data's own projection first: selects the member that is the same system (by its
  // EPSG code, else as GDAL compares them); when none is, lists the projection under its own name
  // in a category of its own and selects that. The history keeps no item selected.
  void OfferDataProjection(const DataProjection& own);
  // FindProjection of the trimmed text; nothing for an empty text.
  void Search(const std::string& text);

  // A name already in the history moves to the top; a new one is inserted at the top.
  void AddToHistory(const std::string& name);
  // Fills the history from the settings and, when it is not empty, selects its first item.
  void LoadHistory();
  // Selects a history item and finds its projection; nothing for an index out of range.
  void SelectHistory(int index);
  // Removes a history item; nothing for an index out of range.
  void RemoveHistoryItem(int index);
  // OK: remembers the category and member indexes, then adds the member to the history.
  void Accept();
  // Closing by any means: adds the member to the history and saves the first five items.
  void Close();
  // The file button: asks for a list, stores the answer (empty when cancelled), loads again.
  void SelectProjectionFile();

  const std::string& GetCoordSys() const { return clause_; }
  const std::string& MemberName() const { return memberName_; }
  const std::string& ProjectionFile() const { return projectionFile_; }
  const std::vector<ProjectionCategory>& Categories() const { return categories_; }
  // The members of the selected category; empty when none is selected.
  const std::vector<ProjectionMember>& Members() const;
  int CategoryIndex() const { return categoryIndex_; }
  int MemberIndex() const { return memberIndex_; }
  const std::vector<std::string>& History() const { return history_; }
  int HistoryIndex() const { return historyIndex_; }

 private:
  bool ReadFound(const std::string& path);
  int IndexOfCategory(const std::string& name) const;
  // The selected member is the data's own projection from outside the list.
  bool OwnSelected() const;

  std::string clause_;
  std::string memberName_;
  std::string projectionFile_;
  std::unique_ptr<FileGrid> table_;
  std::vector<ProjectionCategory> categories_;
  int categoryIndex_ = -1;
  int memberIndex_ = -1;
  std::vector<std::string> history_;
  int historyIndex_ = -1;
};

// How the program asks the user for a projection. The window installs the dialog; tests
// install a ScriptedProjectionChooser.
class ProjectionChooserInterface {
 public:
  virtual ~ProjectionChooserInterface() = default;
  // Shows the chooser modally, offering own (the data's own projection) first when there is
  // one, else the last choice; the chosen clause, or nullopt when cancelled.
  virtual std::optional<std::string> Choose(const std::optional<DataProjection>& own) = 0;
  std::optional<std::string> Choose() { return Choose(std::nullopt); }
};

// The installed chooser. Before one is installed, a headless one answers every request as
// cancelled, so no code blocks.
ProjectionChooserInterface& ProjectionChooser();
// Installs a chooser (not owned); nullptr restores the headless one. Returns the previous.
ProjectionChooserInterface* SetProjectionChooser(ProjectionChooserInterface* chooser);

// Answers Choose from a script, in order; cancelled when the script is used up.
class ScriptedProjectionChooser final : public ProjectionChooserInterface {
 public:
  void Answer(std::optional<std::string> clause) { answers_.push_back(std::move(clause)); }
  int Asked() const { return asked_; }
  // The data's own projection each request offered, in order.
  const std::vector<std::optional<DataProjection>>& Offered() const { return offered_; }
  using ProjectionChooserInterface::Choose;
  std::optional<std::string> Choose(const std::optional<DataProjection>& own) override;

 private:
  std::vector<std::optional<std::string>> answers_;
  std::vector<std::optional<DataProjection>> offered_;
  int asked_ = 0;
};

// Installs a chooser for the lifetime of the object and restores the previous one after.
class ScopedProjectionChooser {
 public:
  explicit ScopedProjectionChooser(ProjectionChooserInterface& chooser)
      : previous_(SetProjectionChooser(&chooser)) {}
  ~ScopedProjectionChooser() { SetProjectionChooser(previous_); }
  ScopedProjectionChooser(const ScopedProjectionChooser&) = delete;
  ScopedProjectionChooser& operator=(const ScopedProjectionChooser&) = delete;

 private:
  ProjectionChooserInterface* previous_;
};

}  // namespace tessaro
