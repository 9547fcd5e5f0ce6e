#include "foundation/settings.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <filesystem>

#include "foundation/timed_message.h"
#include "platform/scripted_prompts.h"
#include "platform/settings_store.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(Settings, StringsRoundTripUnderNestedSubkeysAndDottedNames) {
  RegWriteString("Grid.Width", "812", "Tessaro\\Raster\\Window");
  RegWriteString("Path", "C:\\data\\a/b%2F.csv", "Tessaro");
  RegWriteString("", "default value", "Tessaro");
  RegWriteString("Latin", std::string("caf\xE9"), "Tessaro");
  RegWriteString("Spaces", " a, b ", "");
  EXPECT_EQ(RegReadString("Grid.Width", "Tessaro\\Raster\\Window"), "812");
  EXPECT_EQ(RegReadString("Grid.Width", "Tessaro/Raster/Window"), "812");  // one key either way
  EXPECT_EQ(RegReadString("Path", "Tessaro"), "C:\\data\\a/b%2F.csv");
  EXPECT_EQ(RegReadString("", "Tessaro"), "default value");
  EXPECT_EQ(RegReadString("Latin", "Tessaro"), std::string("caf\xE9"));
  EXPECT_EQ(RegReadString("Spaces", ""), " a, b ");
  EXPECT_EQ(RegReadString("Grid.Width", "Tessaro"), "");  // other key
  EXPECT_EQ(RegReadString("Missing", "Tessaro"), "");
  RegWriteString("Path", "", "Tessaro");
  EXPECT_EQ(RegReadString("Path", "Tessaro"), "");
}

// A store whose file cannot be written: each write says false, the user is told once (not once
// per value of a window's many), and again after the store was writable in between.
TEST(Settings, WritesThatDoNotReachTheFileAreReportedOnce) {
  ScriptedPrompts script;
  ScopedPrompts installed(script);
  test::TempDir folder;
  std::filesystem::create_directory(folder.File("Kesk.ini"));  // a folder where the file goes
  settings::UseFolder(folder.Path());
  EXPECT_FALSE(RegWriteString("A", "1", "Tessaro"));
  EXPECT_FALSE(SaveFormPlace("Window", {1, 2, 3, 4}, "Tessaro"));
  ASSERT_EQ(script.Log().size(), 1u);
  EXPECT_EQ(script.Log()[0].text,
            "The settings could not be saved to " + folder.File("Kesk.ini") + ": the file cannot be written");
  std::filesystem::remove(folder.File("Kesk.ini"));
  EXPECT_TRUE(RegWriteString("A", "1", "Tessaro"));
  EXPECT_EQ(RegReadString("A", "Tessaro"), "1");
  std::filesystem::remove(folder.File("Kesk.ini"));
  std::filesystem::create_directory(folder.File("Kesk.ini"));
  EXPECT_FALSE(RegWriteString("A", "2", "Tessaro"));
  EXPECT_EQ(script.Log().size(), 2u);
  test::UseTemporarySettings();
  EXPECT_TRUE(RegWriteString("A", "3", "Tessaro"));
}

TEST(Settings, AValueExistsOnlyWhenStoredAndAskingCreatesNoKey) {
  EXPECT_FALSE(RegValueExists("Startup.Autoplot", "Exists\\Probe"));
  EXPECT_FALSE(settings::OpenStore()->childGroups().contains("Exists"));
  RegWriteString("Startup.Autoplot", "", "Exists\\Probe");  // an empty text is a value too
  EXPECT_TRUE(RegValueExists("Startup.Autoplot", "Exists\\Probe"));
  EXPECT_FALSE(RegValueExists("Startup.AutoColumResize", "Exists\\Probe"));
  EXPECT_FALSE(RegValueExists("Startup.Autoplot", "Exists"));
}

TEST(Settings, AValueThatIsNoTextIsReportedAndReadsEmpty) {
  ScriptedPrompts script;
  ScopedPrompts installed(script);
  settings::OpenStore()->setValue("Odd/List", QStringList{"a", "b"});
  EXPECT_EQ(RegReadString("List", "Odd"), "");
  EXPECT_TRUE(script.Saw("Invalid data type for 'List'"));
  EXPECT_EQ(RegReadMultiString("List", "Odd"), "a");  // a multi-string read takes the first string
}

TEST(Settings, MultiStringsNeedAnExistingKeyAndKeepLongValues) {
  std::string big;
  for (int i = 0; big.size() <= 9000; ++i) big += "Projection " + std::to_string(i) + "\n";
  RegWriteMultiString("Favourites", big, "Chooser");
  EXPECT_EQ(RegReadMultiString("Favourites", "Chooser"), "");  // no key yet: nothing written
  EXPECT_EQ(RegReadString("Other", "Chooser"), "");            // reading a string creates the key
  RegWriteMultiString("Favourites", big, "Chooser");
  EXPECT_EQ(RegReadMultiString("Favourites", "Chooser"), big);
  RegWriteMultiString("Cut", std::string("one\0two", 7), "Chooser");
  EXPECT_EQ(RegReadMultiString("Cut", "Chooser"), "one");
  EXPECT_EQ(RegReadMultiString("Favourites", "Nowhere"), "");
  RegWriteString("Plain", "text", "Chooser");
  EXPECT_EQ(RegReadMultiString("Plain", "Chooser"), "text");
  // A key created below another makes the upper one exist too.
  EXPECT_EQ(RegReadString("x", "Upper\\Lower"), "");
  RegWriteMultiString("Up", "1", "Upper");
  EXPECT_EQ(RegReadMultiString("Up", "Upper"), "1");
}

TEST(Settings, FormPlaceIsClampedToTheDesktop) {
  const FormPlace desktop{0, 0, 1920, 1080};
  const FormPlace current{100, 50, 800, 600};
  struct Case {
    const char* left;
    const char* top;
    int wantLeft, wantTop;
  } cases[] = {
      {"3000", "40", 1120, 40},  // right edge pulled back
      {"-15", "40", 0, 40},      // more than 10 pixels left of the desktop
      {"-5", "40", -5, 40},      // within 10 pixels: kept
      {"40", "-40", 40, 0},      // more than 30 pixels above
      {"40", "-25", 40, -25},
      {"40", "1200", 40, 480},   // top below the desktop height: height less the window's
      {"40", "1000", 40, 1000},  // bottom may hang below the desktop
      {"", "junk", 100, 50},     // missing and unreadable numbers keep the current place
  };
  for (const Case& c : cases) {
    RegWriteString("Main.Left", c.left, "Place");
    RegWriteString("Main.Top", c.top, "Place");
    const FormPlace place = RestoreFormPlace("Place", "Main", current, desktop);
    EXPECT_EQ(place.left, c.wantLeft) << c.left;
    EXPECT_EQ(place.top, c.wantTop) << c.top;
    EXPECT_EQ(place.width, 800);
    EXPECT_EQ(place.height, 600);
  }
  // A desktop starting left of 0 (a second monitor) moves the limits with it.
  RegWriteString("Main.Left", "-1900", "Place");
  EXPECT_EQ(RestoreFormPlace("Place", "Main", current, {-1920, 0, 3840, 1080}).left, -1900);
  RegWriteString("Main.Left", "-1940", "Place");
  EXPECT_EQ(RestoreFormPlace("Place", "Main", current, {-1920, 0, 3840, 1080}).left, -1920);

  SaveFormPlace("", {11, 12, 13, 14}, "Place");
  EXPECT_EQ(RegReadString(".Width", "Place"), "13");
  EXPECT_EQ(RegReadString(".Height", "Place"), "14");
  const FormPlace back = RestoreFormPlace("Place", "", current, desktop);
  EXPECT_EQ(back.left, 11);
  EXPECT_EQ(back.top, 12);
  EXPECT_EQ(back.width, 13);
  EXPECT_EQ(back.height, 14);
}

TEST(TimedMessage, GoesThroughThePromptInterface) {
  ScriptedPrompts script;
  ScopedPrompts installed(script);
  EXPECT_EQ(TimedMessage("Problem Reading File", "Tessaro", 5000), 1);
  ASSERT_EQ(script.Log().size(), 1u);
  EXPECT_EQ(script.Log()[0].kind, ScriptedPrompts::Kind::TimedMessage);
  EXPECT_EQ(script.Log()[0].text, "Problem Reading File");
  EXPECT_EQ(script.Log()[0].title, "Tessaro");
  EXPECT_EQ(script.Log()[0].milliseconds, 5000);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
