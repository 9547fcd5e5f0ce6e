#include "data/mapinfo/projection_chooser.h"

#include <cpl_conv.h>
#include <gtest/gtest.h>
#include <ogr_srs_api.h>

#include <algorithm>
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

TEST_F(ProjectionChooserTest, OffersTheDatasOwnProjectionBeforeTheLastChoice) {
  RegWriteMultiString("History.0", "Custom Zone", kProjectionChooserKey);
  // A member of the list that is the same system, though the list carries no EPSG codes.
  {
    ProjectionChooserState chooser;
    chooser.Open();
    ASSERT_EQ(chooser.GetCoordSys(), kCustom);
    chooser.OfferDataProjection(*ProjectionOfEpsg(28355));
    EXPECT_EQ(chooser.MemberName(), "MGA Zone 55 (GDA94)");
    EXPECT_EQ(chooser.GetCoordSys(), kZone55);
    EXPECT_EQ(chooser.HistoryIndex(), -1);
    chooser.Accept();
    chooser.Close();
    EXPECT_EQ(RegReadMultiString("History.0", kProjectionChooserKey), "MGA Zone 55 (GDA94)");
  }
  // A system the list lacks: offered under its own name, and kept out of the history.
  ProjectionChooserState chooser;
  chooser.Open();
  const DataProjection albers = *ProjectionOfEpsg(5070);
  chooser.OfferDataProjection(albers);
  ASSERT_EQ(chooser.Categories().size(), 3u);
  EXPECT_EQ(chooser.Categories()[2].name, kDataProjectionCategory);
  EXPECT_EQ(chooser.CategoryIndex(), 2);
  EXPECT_EQ(chooser.MemberName(), "NAD83 / Conus Albers");
  EXPECT_EQ(chooser.GetCoordSys(), albers.clause);
  EXPECT_NE(albers.clause.find("Earth Projection 9, 74"), std::string::npos) << albers.clause;
  chooser.Accept();
  chooser.Close();
  EXPECT_EQ(RegReadMultiString("History.0", kProjectionChooserKey), "MGA Zone 55 (GDA94)");
  EXPECT_EQ(RegReadMultiString("History.1", kProjectionChooserKey), "Custom Zone");
  EXPECT_EQ(RegReadString("CatIndex", kProjectionChooserKey), "0");
}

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

using SrsPtr = std::unique_ptr<void, void (*)(OGRSpatialReferenceH)>;

SrsPtr NewSrs() { return SrsPtr(OSRNewSpatialReference(nullptr), OSRDestroySpatialReference); }

// The EPSG code a member's name carries after "\\p"; 0 when it carries none.
int EpsgOfMember(const std::string& name) {
  const auto code = name.find("\\p");
  return code == std::string::npos ? 0 : std::stoi(name.substr(code + 2));
}

// GDAL has no MapInfo datum number for these: it writes their systems on WGS 84, as MapInfo
// itself has to, and only the projection can come back.
bool DatumWrittenAsWgs84(OGRSpatialReferenceH epsg) {
  const char* datum = OSRGetAuthorityCode(epsg, "DATUM");
  const std::string code = datum ? datum : "";
  return code == "6674" || code == "6152";  // SIRGAS 2000, NAD83(HARN)
}

// True when GDAL's best matches for srs include the EPSG system code. The clause reads back with
// the datum under a name of its own for GDA94 and NZGD2000, which the comparison of systems does
// not take for the EPSG datum, but the search of EPSG systems does.
bool AmongBestMatches(OGRSpatialReferenceH srs, int code) {
  int count = 0;
  int* confidence = nullptr;
  OGRSpatialReferenceH* matches = OSRFindMatches(srs, nullptr, &count, &confidence);
  bool found = false;
  for (int i = 0; i < count && confidence[i] == confidence[0] && confidence[i] >= 50; ++i) {
    const char* authority = OSRGetAuthorityName(matches[i], nullptr);
    const char* id = OSRGetAuthorityCode(matches[i], nullptr);
    found = found || (authority && id && std::string(authority) == "EPSG" && std::stoi(id) == code);
  }
  OSRFreeSRSArray(matches);
  CPLFree(confidence);
  return found;
}

TEST(OwnProjectionList, EveryMemberIsTheEpsgSystemItsNameCarries) {
  std::string path;
  for (const std::string& candidate : OwnProjectionFileCandidates())
    if (std::filesystem::exists(candidate)) path = candidate;
  ASSERT_FALSE(path.empty());
  ProjectionChooserState chooser;
  ASSERT_TRUE(chooser.ReadProjectionFile(path));
  std::vector<int> codes;
  int onWgs84 = 0;
  for (const auto& category : chooser.Categories()) {
    EXPECT_FALSE(category.members.empty()) << category.name;
    for (const auto& member : category.members) {
      SCOPED_TRACE(member.name);
      const int epsg = EpsgOfMember(member.name);
      ASSERT_GT(epsg, 0);
      codes.push_back(epsg);
      SrsPtr fromClause = NewSrs();
      std::string clause = BuildCoordSysClause(member.cells);
      clause = clause.substr(clause.find("Earth"));
      ASSERT_EQ(OSRImportFromMICoordSys(fromClause.get(), clause.c_str()), OGRERR_NONE) << clause;
      SrsPtr fromEpsg = NewSrs();
      ASSERT_EQ(OSRImportFromEPSG(fromEpsg.get(), epsg), OGRERR_NONE);
      const char* options[] = {"IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES",
                               "CRITERION=EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS", nullptr};
      if (DatumWrittenAsWgs84(fromEpsg.get())) {
        // The same projection on the clause's datum.
        ++onWgs84;
        EXPECT_STREQ(OSRGetAttrValue(fromClause.get(), "DATUM", 0), "WGS_1984") << clause;
        ASSERT_EQ(OSRCopyGeogCSFrom(fromEpsg.get(), fromClause.get()), OGRERR_NONE);
      }
      EXPECT_TRUE(OSRIsSameEx(fromClause.get(), fromEpsg.get(), options) ||
                  AmongBestMatches(fromClause.get(), epsg))
          << clause;
    }
  }
  // UTM 15N on NAD83 and WGS 84, Wisconsin TM on NAD83(HARN), Conus Albers, British National
  // Grid, a state plane, lon/lat, and the zones of Australia kept from before.
  for (const int wanted : {26915, 32615, 3071, 5070, 27700, 2193, 2154, 26993, 4269, 28353, 7855, 32753})
    EXPECT_NE(std::find(codes.begin(), codes.end(), wanted), codes.end()) << wanted;
  std::sort(codes.begin(), codes.end());
  EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end()) << "a system listed twice";
  EXPECT_GT(codes.size(), 350u);
  EXPECT_EQ(onWgs84, 1 + 1 + 24);  // lon/lat and UTM on SIRGAS 2000, Wisconsin TM on HARN
  EXPECT_EQ(chooser.FindProjection("MGA Zone 55 (GDA94)"),
            "  CoordSys Earth Projection 8,116, \"m\",147,0,0.9996,500000,10000000");
  EXPECT_NE(chooser.FindProjection("MGA Zone 53").find(",116, \"m\",135,"), std::string::npos);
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
