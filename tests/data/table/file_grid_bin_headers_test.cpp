#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

const char* const kSummaryHeader =
    "File,ULine,Line,ArrayType,TxRx,East,North,Length,#Elec,TXCurr,ScanDrift,Date,Time,"
    "dateTime,BinFile,BinFileSize,Application,DeviceName,FileType,TriggerMode,ScanRate,"
    "#scans,ScanChannels,ProjectName,RampWidth,Measurments,DeSpikeTh,RollUp,"
    "RemoveTellurics,NotchCentre,NotchWidth,#Repeats\n";

const char* const kElectrodes =
    "[Rx Electrodes]\n3\nID  Line      Station   Depth   Gain Channel\n"
    "1  10200E  500  0  1 1\n2  10200E  700  0  1 2\n3  10200E  900  0  1 3\n";
const char* const kDipoles =
    "[Rx Dipoles]\nID From To A B C D Line\n"
    "1 500 700 a b c d 10200E\n2 700 900 a b c d 10200E\n3 900 1100 a b c d 10200E\n";

// A receiver header; sections named in without are left out.
std::string Header(const std::set<std::string>& without = {}, const std::string& receivers = kElectrodes,
                   const std::string& txStations = "100 300") {
  const std::vector<std::pair<std::string, std::string>> sections = {
      {"[APPLICATION]", "IPRx"},      {"[DEVICE NAME]", "RX-32"},
      {"[FILE TYPE]", "Binary"},      {"[START TIME]", "2013-05-01 10:22:33"},
      {"[TRIGGER MODE]", "External"}, {"[SCAN RATE (Hz)]", "1000"},
      {"[NUMBER OF SCANS]", "5000"},  {"[SCAN CHANNELS]", "3"},
      {"[SCAN DRIFT]", " 0.5 "},      {"[Project Name]", "Hill Project"},
      {"[Line Number]", "10200E"},    {"[Array Type]", "Dipole-Dipole"},
      {"[Dipole Length]", "200"},     {"[Tx Current (mAmp)]", "1500"},
      {"[Ramp Width]", "10"},         {"[Measurements]", "Full"},
      {"[De-Spike Threshold]", "3"},  {"[Roll-up]", "No"},
      {"[Remove Tellurics]", "Yes"},  {"[Notch Centre]", "50"},
      {"[Notch Width]", "2"},         {"[Number of Repeats]", "4"},
      {"[Tx Dipole]", txStations}};
  std::string text;
  for (const auto& [key, value] : sections)
    if (!without.count(key)) text += key + "\n" + value + "\n";
  return text + receivers;
}

const std::string kSettings =
    ", \"IPRx\", \"RX-32\", \"Binary\", \"External\", \"1000\", \"5000\", \"3\", \"Hill Project\", \"10\", "
    "\"Full\", \"3\", \"No\", \"Yes\", \"50\", \"2\", \"4\"";

struct Fixture {
  TempDir dir;
  std::string path = dir.File("line1.bi^");
  explicit Fixture(const std::string& text, bool withBin = true) {
    WriteFileBytes(path, text);
    if (withBin) WriteFileBytes(dir.File("line1.bin"), std::string(1234, 'b'));
  }
  std::string Decoded() const { return FileGrid(path).DecodeBinHeaders(false); }
};

TEST(BinHeaderSummary, ElectrodeRowsFollowTheTransmitterRows) {
  Fixture header(Header());
  const std::string q = "\"" + header.path + "\"";
  const std::string common = ",3,1500,0.5,2013-05-01,10:22:33,2013-05-01_10:22:33,line1.bin,1234" + kSettings;
  EXPECT_EQ(header.Decoded(), q + ",10200ETx,10200E,Dipole-Dipole,Tx,10200,100,200" + common + "\n" + q +
                                  ",10200ETx,10200E,Dipole-Dipole,Tx,10200,300,200" + common + "\n" + q +
                                  ",10200ERxE,10200E,Dipole-Dipole,RxE,10200,500,200" + common + "\n" + q +
                                  ",10200ERxE,10200E,Dipole-Dipole,RxE,10200,700,200" + common + "\n" + q +
                                  ",10200ERxE,10200E,Dipole-Dipole,RxE,10200,900,200" + common + "\n");
  EXPECT_EQ(FileGrid(header.path).DecodeBinHeaders(true), kSummaryHeader);
}

TEST(BinHeaderSummary, DipoleRowsGiveBothEndsOfTheFirstDipole) {
  Fixture header(Header({}, kDipoles, "100 100"));
  const std::string q = "\"" + header.path + "\"";
  const std::string common = ",3,1500,0.5,2013-05-01,10:22:33,2013-05-01_10:22:33,line1.bin,1234" + kSettings;
  std::string expected = q + ",10200ETx,10200E,Dipole-Dipole,Tx,10200,100,0" + common + "\n";
  for (const char* north : {"500", "700", "900", "1100"})
    expected += q + ",10200ERx,10200E,Dipole-Dipole,Rx,10200," + north + ",200" + common + "\n";
  EXPECT_EQ(header.Decoded(), expected);
}

TEST(BinHeaderSummary, ACountPastTheFileGivesRowsOnlyForTheLinesItHolds) {
  // 40 electrodes counted, 3 listed: the summary ends with the file, not with 37 empty rows.
  std::string text = Header();
  text.replace(text.find("[SCAN CHANNELS]\n3\n"), 18, "[SCAN CHANNELS]\n40\n");
  Fixture header(text);
  const std::string summary = header.Decoded();
  EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 2 + 3);
  EXPECT_NE(summary.find(",10200ERxE,10200E,Dipole-Dipole,RxE,10200,900,200,40,"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("SUMMARY_CUT"), std::string::npos);
}

TEST(BinHeaderSummary, MissingSectionsGiveTheirMarkers) {
  const struct {
    const char* key;
    const char* marker;
  } cases[] = {{"[SCAN CHANNELS]", "NO_SCAN_CHANNELS_FOUND"},
               {"[Array Type]", "NO_ARRAY_TYPE_FOUND"},
               {"[Line Number]", "NO_LINE_NUMER_FOUND"},
               {"[Tx Dipole]", "NO_TX_DIPOLE_FOUND"}};
  for (const auto& c : cases) {
    Fixture header(Header({c.key}));
    EXPECT_EQ(header.Decoded(), "\"" + header.path + "\"," + c.marker + "\n") << c.key;
  }
}

TEST(BinHeaderSummary, MissingBinFileStartTimeAndSettingsLeaveEmptyFields) {
  Fixture header(Header({"[START TIME]", "[Ramp Width]"}, ""), false);
  const std::string settings =
      ", \"IPRx\", \"RX-32\", \"Binary\", \"External\", \"1000\", \"5000\", \"3\", \"Hill Project\", \"\", "
      "\"Full\", \"3\", \"No\", \"Yes\", \"50\", \"2\", \"4\"";
  const std::string q = "\"" + header.path + "\"";
  const std::string common = ",3,1500,0.5,,,_ERROR_NO_MATCHING_BIN_FILE_________,N/A" + settings;
  EXPECT_EQ(header.Decoded(), q + ",10200ETx,10200E,Dipole-Dipole,Tx,10200,100,200" + common + "\n" + q +
                                  ",10200ETx,10200E,Dipole-Dipole,Tx,10200,300,200" + common + "\n");
}

TEST(BinHeaderSummary, OtherTablesGiveNothing) {
  TempDir dir;
  WriteFileBytes(dir.File("line1.csv"), Header());
  EXPECT_EQ(FileGrid(dir.File("line1.csv")).DecodeBinHeaders(false), "");
  EXPECT_EQ(FileGrid(dir.File("line1.csv")).DecodeBinHeaders(true), kSummaryHeader);
}

// The header file's lines as written (CR LF ends removed).
std::vector<std::string> LinesOf(const std::string& path) {
  std::vector<std::string> lines;
  const std::string bytes = ReadFileBytes(path);
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  return lines;
}

std::string LineAfter(const std::vector<std::string>& lines, const std::string& key, int offset = 1) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == key) return i + offset < lines.size() ? lines[i + offset] : "";
  return "<no " + key + ">";
}

TEST(BinHeaderFix, RewritesStationsAfterABackupOfTheBytes) {
  Fixture header(Header());
  const std::string original = ReadFileBytes(header.path);
  FileGrid table(header.path);
  const BinHeaderFix fix = table.FixBinHeader(6700000, "555800", 200);
  ASSERT_TRUE(fix.saved) << fix.message;
  EXPECT_EQ(fix.backupPath, header.dir.File("line1_backup_bin_hat.bak"));
  EXPECT_EQ(ReadFileBytes(fix.backupPath), original);
  const std::vector<std::string> lines = LinesOf(header.path);
  EXPECT_EQ(LineAfter(lines, "[Tx Dipole]"), "6700100  6700300 555800    0             0");
  EXPECT_EQ(LineAfter(lines, "[Array Type]"), "Dipole-Pole");
  EXPECT_EQ(LineAfter(lines, "ID  Line      Station   Depth   Gain Channel", 1),
            "1  10200E  6700500  0  1 1");
  EXPECT_EQ(LineAfter(lines, "ID  Line      Station   Depth   Gain Channel", 3),
            "3  10200E  6700900  0  1 3");
  EXPECT_EQ(LineAfter(lines, "[Project Name]"), "Hill Project");
  EXPECT_EQ(table.RawLine(static_cast<int>(lines.size()) - 1), lines.back());

  // A second run keeps the first backup and makes a numbered one of the rewritten file.
  const std::string rewritten = ReadFileBytes(header.path);
  FileGrid again(header.path);
  const BinHeaderFix second = again.FixBinHeader(6700000, "555800", 200);
  ASSERT_TRUE(second.saved);
  EXPECT_EQ(second.backupPath, header.dir.File("line1_backup_bin_hat_2.bak"));
  EXPECT_EQ(ReadFileBytes(second.backupPath), rewritten);
  EXPECT_EQ(ReadFileBytes(fix.backupPath), original);
}

TEST(BinHeaderFix, FailedBackupOrPartialLoadLeavesTheHeaderAlone) {
  Fixture header(Header());
  const std::string original = ReadFileBytes(header.path);
  std::filesystem::create_directory(header.dir.File("line1_backup_bin_hat.bak"));
  FileGrid table(header.path);
  const BinHeaderFix blocked = table.FixBinHeader(6700000, "555800", 200);
  EXPECT_FALSE(blocked.saved);
  EXPECT_NE(blocked.message.find("not changed"), std::string::npos) << blocked.message;
  EXPECT_EQ(ReadFileBytes(header.path), original);

  std::filesystem::remove(header.dir.File("line1_backup_bin_hat.bak"));
  FileGrid partial;
  partial.headerOnly = true;
  partial.Load(header.path);
  EXPECT_FALSE(partial.FixBinHeader(6700000, "555800", 200).saved);
  EXPECT_EQ(ReadFileBytes(header.path), original);
  EXPECT_FALSE(std::filesystem::exists(header.dir.File("line1_backup_bin_hat.bak")));

  TempDir other;
  WriteFileBytes(other.File("line1.csv"), Header());
  FileGrid csv(other.File("line1.csv"));
  EXPECT_FALSE(csv.FixBinHeader(6700000, "555800", 200).saved);
  EXPECT_EQ(ReadFileBytes(other.File("line1.csv")), Header());
}

TEST(BinHeaderFix, ElectrodeCountDecidesTheLinesRewritten) {
  // More electrodes counted than listed: the three present are rewritten and two reported.
  std::string counted(kElectrodes);
  counted.replace(counted.find("\n3\n"), 3, "\n5\n");
  Fixture header(Header({}, counted));
  FileGrid table(header.path);
  const BinHeaderFix fix = table.FixBinHeader(6700000, "555800", 200);
  ASSERT_TRUE(fix.saved);
  EXPECT_NE(fix.message.find("2 of 5 electrode lines are missing"), std::string::npos) << fix.message;
  const std::vector<std::string> lines = LinesOf(header.path);
  EXPECT_EQ(lines.back(), "3  10200E  6700900  0  1 3");

  // Without the count line the electrode lines stay as they are.
  const std::string uncounted = std::string(kElectrodes).substr(std::string("[Rx Electrodes]\n3\n").size());
  Fixture bare(Header({}, uncounted));
  FileGrid bareTable(bare.path);
  ASSERT_TRUE(bareTable.FixBinHeader(6700000, "555800", 200).saved);
  EXPECT_EQ(LinesOf(bare.path).back(), "3  10200E  900  0  1 3");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
