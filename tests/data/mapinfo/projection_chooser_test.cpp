#include "data/mapinfo/projection_chooser.h"

#include <cpl_conv.h>
#include <gtest/gtest.h>
#include <ogr_srs_api.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "foundation/comma_text.h"
#include "foundation/settings.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::TempDir;
using test::WriteFileBytes;

constexpr const char* kList =
    "\"--- Australia ---\"\r\n"
    "\"MGA Zone 54 (GDA94)\", 8, 116, 7, 141, 0, 0.9996, 500000, 10000000\r\n"
    "\"MGA Zone 55 (GDA94)\", 8, 116, 7, 147, 0, 0.9996, 500000, 10000000\r\n"
    "\"Lat Long (GDA94)\", 1, 116\r\n"
    "\r\n"
    "\"--- Other ---\"\r\n"
    "\"Custom Zone\", 8, 33, 7, 135, 0, 0.9996, 500000, 10000000\r\n";

constexpr const char* kZone54 = "  CoordSys Earth Projection 8,116, \"m\",141,0,0.9996,500000,10000000";
constexpr const char* kZone55 = "  CoordSys Earth Projection 8,116, \"m\",147,0,0.9996,500000,10000000";
constexpr const char* kCustom = "  CoordSys Earth Projection 8,33, \"m\",135,0,0.9996,500000,10000000";

// Each test starts from no remembered file, selection or history.
class ProjectionChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"ProjectionFile", "CatIndex", "CatMemberIndex"})
      RegWriteString(name, "", kProjectionChooserKey);
    for (int i = 0; i < kHistoryLength; ++i)
      RegWriteMultiString("History." + std::to_string(i), "", kProjectionChooserKey);
    list_ = dir_.File("list.prj");
    WriteFileBytes(list_, kList);
    RegWriteString("ProjectionFile", list_, kProjectionChooserKey);
  }
  TempDir dir_;
  std::string list_;
};

TEST(CoordSysClause, IsBuiltFromTheMemberLineWithTheUnitByName) {
  struct Case {
    std::vector<std::string> cells;
    std::string clause;
  } cases[] = {
      {{"Zone", "8", "33", "7", "135", "0", "0.9996", "500000", "10000000"},
       "  CoordSys Earth Projection 8,33, \"m\",135,0,0.9996,500000,10000000"},
      {{"Eleven", "8", "33", "7", "135", "0", "0.9996", "500000", "10000000", "1.5", "y"},
       "  CoordSys Earth Projection 8,33, \"m\",135,0,0.9996,500000,10000000,1.5"},
      {{"Feet", "8", "33", "8", "135", "0", "0.9996", "500000", "0"},
       "  CoordSys Earth Projection 8,33, \"survey ft\",135,0,0.9996,500000,0"},
      {{"Int ft", "8", "33", "3", "135"}, "  CoordSys Earth Projection 8,33, \"ft\",135"},
      {{"Km", "8", "33", "1"}, "  CoordSys Earth Projection 8,33, \"km\""},
      {{"Lat/Long", "1", "104"}, "  CoordSys Earth Projection 1,104"},
      {{"Name only"}, "  CoordSys Earth Projection "},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildCoordSysClause(c.cells), c.clause) << c.cells[0];
  EXPECT_EQ(ClauseFromProjectionLine(
                "\"MGA Zone 53 (GDA 94)\\p28353\", 8, 33, 7, 135, 0, 0.9996, 500000, 10000000"),
            cases[0].clause);
  EXPECT_TRUE(IsCoordSysClause("  coordsys Earth Projection 1, 104"));
  EXPECT_FALSE(IsCoordSysClause("\"Zone\", 8, 33"));
}

TEST_F(ProjectionChooserTest, ReadsCategoriesAndMembersOnceHoweverOftenTheFileIsRead) {
  ProjectionChooserState chooser;
  chooser.Open();
  EXPECT_EQ(chooser.ProjectionFile(), list_);
  ASSERT_TRUE(chooser.ReadProjectionFile(list_));
  ASSERT_EQ(chooser.Categories().size(), 2u);
  EXPECT_EQ(chooser.Categories()[0].name, " Australia ");
  EXPECT_EQ(chooser.Categories()[1].name, " Other ");
  ASSERT_EQ(chooser.Categories()[0].members.size(), 3u);
  EXPECT_EQ(chooser.Categories()[0].members[2].name, "Lat Long (GDA94)");
  EXPECT_EQ(chooser.CategoryIndex(), 0);
  EXPECT_EQ(chooser.MemberIndex(), 0);
  EXPECT_EQ(chooser.GetCoordSys(), kZone54);

  chooser.SelectCategory(1);
  EXPECT_EQ(chooser.GetCoordSys(), kCustom);
  chooser.SelectMember(5);
  EXPECT_EQ(chooser.GetCoordSys(), kDefaultCoordSys);
}

TEST_F(ProjectionChooserTest, FindProjectionTakesTheFirstLineContainingTheNameIgnoringCase) {
  ProjectionChooserState chooser;
  chooser.Open();
  EXPECT_EQ(chooser.FindProjection("mga zone 5"), kZone54);
  EXPECT_EQ(chooser.FindProjection("ZONE 55"), kZone55);
  EXPECT_EQ(chooser.MemberIndex(), 1);
  EXPECT_EQ(chooser.FindProjection("custom"), kCustom);
  EXPECT_EQ(chooser.CategoryIndex(), 1);
  EXPECT_EQ(chooser.MemberName(), "Custom Zone");
  // Nothing usable matches: the clause stays as it was.
  EXPECT_EQ(chooser.FindProjection("Mars"), kCustom);
  EXPECT_EQ(chooser.FindProjection("Australia"), kCustom);
  chooser.Search("   ");
  EXPECT_EQ(chooser.GetCoordSys(), kCustom);
  chooser.Search(" zone 55 ");
  EXPECT_EQ(chooser.GetCoordSys(), kZone55);

  ProjectionChooserState empty;  // never read a list
  EXPECT_EQ(empty.FindProjection("zone 55"), kDefaultCoordSys);
}

TEST_F(ProjectionChooserTest, HistoryPutsTheLatestOnTopAndKeepsFive) {
  {
    ProjectionChooserState chooser;
    chooser.Open();
    for (const char* name : {"a", "b", "c", "d", "e"}) chooser.AddToHistory(name);
    EXPECT_EQ(chooser.History(), (std::vector<std::string>{"e", "d", "c", "b", "a"}));
    chooser.AddToHistory("c");
    EXPECT_EQ(chooser.History().front(), "c");
    chooser.FindProjection("Custom");
    chooser.Accept();
    chooser.Close();
    EXPECT_EQ(chooser.History(), (std::vector<std::string>{"Custom Zone", "c", "e", "d", "b", "a"}));
    EXPECT_EQ(RegReadString("CatIndex", kProjectionChooserKey), "1");
    EXPECT_EQ(RegReadString("CatMemberIndex", kProjectionChooserKey), "0");
  }
  ProjectionChooserState reopened;
  reopened.Open();
  EXPECT_EQ(reopened.History(), (std::vector<std::string>{"Custom Zone", "c", "e", "d", "b"}));
  // The first history item decides the clause a reopened chooser starts with.
  EXPECT_EQ(reopened.GetCoordSys(), kCustom);
  EXPECT_EQ(reopened.CategoryIndex(), 1);

  // An item no longer in the list keeps the clause as it was.
  reopened.SelectHistory(1);
  EXPECT_EQ(reopened.GetCoordSys(), kCustom);
  reopened.RemoveHistoryItem(1);
  EXPECT_EQ(reopened.History(), (std::vector<std::string>{"Custom Zone", "e", "d", "b"}));
  reopened.RemoveHistoryItem(9);
  EXPECT_EQ(reopened.History().size(), 4u);
}

TEST_F(ProjectionChooserTest, LooksForTheSettingThenTheWorkingFolderThenOurOwnListThenAsks) {
  RegWriteString("ProjectionFile", dir_.File("gone.prj"), kProjectionChooserKey);
  ProjectionChooserState chooser;
  ASSERT_TRUE(chooser.LoadProjectionFile());
  // No user list anywhere: our own list, which is not remembered.
  EXPECT_EQ(std::filesystem::path(chooser.ProjectionFile()).filename(), kOwnProjectionFileName);
  EXPECT_EQ(RegReadString("ProjectionFile", kProjectionChooserKey), dir_.File("gone.prj"));
  EXPECT_NE(chooser.FindProjection("MGA Zone 53"), kDefaultCoordSys);

  ScriptedPrompts prompts;
  ScopedPrompts scope(prompts);
  prompts.AnswerText(list_);
  chooser.SelectProjectionFile();
  EXPECT_EQ(chooser.ProjectionFile(), list_);
  EXPECT_EQ(RegReadString("ProjectionFile", kProjectionChooserKey), list_);
  EXPECT_EQ(chooser.Categories().size(), 2u);
  ASSERT_EQ(prompts.Log().size(), 1u);
  EXPECT_EQ(prompts.Log()[0].title, "Select MapInfo Projection File");
}

TEST_F(ProjectionChooserTest, RestoresTheRememberedCategoryAndMember) {
  RegWriteString("CatIndex", "1", kProjectionChooserKey);
  RegWriteString("CatMemberIndex", "0", kProjectionChooserKey);
  ProjectionChooserState chooser;
  chooser.LoadProjectionFile();
  EXPECT_EQ(chooser.GetCoordSys(), kCustom);
  RegWriteString("CatMemberIndex", "7", kProjectionChooserKey);
  chooser.LoadProjectionFile();
  EXPECT_EQ(chooser.MemberIndex(), -1);
  EXPECT_EQ(chooser.GetCoordSys(), kDefaultCoordSys);
}

TEST(OwnProjectionList, EveryMemberIsTheEpsgSystemItsNameCarries) {
  std::string path;
  for (const std::string& candidate : OwnProjectionFileCandidates())
    if (std::filesystem::exists(candidate)) path = candidate;
  ASSERT_FALSE(path.empty());
  ProjectionChooserState chooser;
  ASSERT_TRUE(chooser.ReadProjectionFile(path));
  int members = 0;
  for (const auto& category : chooser.Categories()) {
    for (const auto& member : category.members) {
      SCOPED_TRACE(member.name);
      ++members;
      const auto code = member.name.find("\\p");
      ASSERT_NE(code, std::string::npos);
      const int epsg = std::stoi(member.name.substr(code + 2));
      std::unique_ptr<void, void (*)(OGRSpatialReferenceH)> fromClause(OSRNewSpatialReference(nullptr),
                                                                       OSRDestroySpatialReference);
      std::string clause = BuildCoordSysClause(member.cells);
      clause = clause.substr(clause.find("Earth"));
      ASSERT_EQ(OSRImportFromMICoordSys(fromClause.get(), clause.c_str()), OGRERR_NONE) << clause;
      // The clause carries no authority, so ask which EPSG system it is.
      int count = 0;
      int* confidence = nullptr;
      OGRSpatialReferenceH* matches = OSRFindMatches(fromClause.get(), nullptr, &count, &confidence);
      ASSERT_GT(count, 0) << clause;
      EXPECT_STREQ(OSRGetAuthorityName(matches[0], nullptr), "EPSG");
      EXPECT_EQ(std::stoi(OSRGetAuthorityCode(matches[0], nullptr)), epsg) << clause;
      EXPECT_GE(confidence[0], 70);
      OSRFreeSRSArray(matches);
      CPLFree(confidence);
    }
  }
  EXPECT_EQ(members, 3 + 8 * 3);
  EXPECT_EQ(chooser.FindProjection("MGA Zone 55 (GDA94)"),
            "  CoordSys Earth Projection 8,116, \"m\",147,0,0.9996,500000,10000000");
}

TEST(ProjectionChooserInterface, AScriptedChooserAnswersInOrderThenCancels) {
  EXPECT_FALSE(ProjectionChooser().Choose().has_value());
  ScriptedProjectionChooser scripted;
  scripted.Answer("CoordSys Earth Projection 1, 104");
  ScopedProjectionChooser scope(scripted);
  EXPECT_EQ(ProjectionChooser().Choose(), "CoordSys Earth Projection 1, 104");
  EXPECT_FALSE(ProjectionChooser().Choose().has_value());
  EXPECT_EQ(scripted.Asked(), 2);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
