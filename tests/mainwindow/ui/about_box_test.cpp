#include "app/ui/about_box.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "app/version_check.h"
#include "foundation/settings.h"
#include "mainwindow/main_form.h"
#include "platform/recording_shell.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/modal_runner.h"
#include "tests/support/loopback_http_server.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::LoopbackHttpServer;

// What the about box showed when the About item opened it.
struct Shown {
  QString caption, version, product, description, link, home;
  bool linkVisible = false, homeVisible = false;
  int runs = 0;
};

Shown ShowAboutFromTheMenu() {
  Shown shown;
  ScopedModalRunner runner([&](QDialog& dialog) {
    auto& about = dynamic_cast<TFormAbout&>(dialog);
    about.show();
    shown.caption = about.windowTitle();
    shown.version = about.LabelVersion->text();
    shown.product = about.LabelProduct->text();
    shown.description = about.LabelDescription->text();
    shown.link = about.LabelLink->text();
    shown.linkVisible = about.LabelLink->isVisible();
    shown.home = about.LabelHome->text();
    shown.homeVisible = about.LabelHome->isVisible();
    ++shown.runs;
    about.ButtonClose->click();
    return about.result();
  });
  TCSVMainForm form(nullptr, false);
  form.MenuAbout->trigger();
  return shown;
}

TEST(AboutBox, ShowsTheProductAndVersionAndNoLinksWithoutAnUpdateHost) {
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  const Shown shown = ShowAboutFromTheMenu();
  EXPECT_EQ(shown.runs, 1);
  EXPECT_EQ(shown.caption, "About Tessaro: v1.0.0.0");
  EXPECT_EQ(shown.version, "v1.0.0.0");
  EXPECT_EQ(shown.product, "Tessaro");
  EXPECT_EQ(shown.description, "For vewing text Files, CSV, TAB, TEM, LAS, DAT/DFN");
  EXPECT_FALSE(shown.linkVisible);
  EXPECT_FALSE(shown.homeVisible);
  EXPECT_TRUE(prompts.Log().empty());
}

TEST(AboutBox, LinksToANewerVersionAndTheHomePage) {
  struct Case {
    int status;
    const char* body;
    bool linkVisible;
    const char* link;
  };
  const Case cases[] = {
      {200, "TessaroV2=v1.0.1.0", true, "New Version Available: v1.0.1.0"},
      {200, "TessaroV2=v0.9.9.9", true, "New Version Available: v0.9.9.9"},
      {200, "TessaroV2=v1.0.0.12", false, "New Version Available: v1.0.0.12"},
      {200, "OtherTool=v1.0.0.0", true, "New Version Available: "},
      {200, "TessaroV2=v100", true, "New Version Available: v100"},
      {404, "TessaroV2=v1.0.1.0", false, "New Version Available: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    LoopbackHttpServer server(c.status, c.body);
    RegWriteString(kUpdateHostValue, server.Host(), "Tessaro");
    const Shown shown = ShowAboutFromTheMenu();
    EXPECT_EQ(shown.link.toStdString(), c.link);
    EXPECT_EQ(shown.linkVisible, c.linkVisible);
    EXPECT_TRUE(shown.homeVisible);
    EXPECT_EQ(shown.home.toStdString(), "http://" + server.Host() + "/");
  }
}

TEST(AboutBox, LinksOpenThroughTheShell) {
  LoopbackHttpServer server(200, "TessaroV2=v2.0.0.0");
  RegWriteString(kUpdateHostValue, server.Host(), "Tessaro");
  RecordingShell shell;
  ScopedShell scoped(shell);
  TFormAbout about;
  about.show();
  ASSERT_TRUE(about.LabelLink->isVisible());
  QTest::mouseClick(about.LabelLink, Qt::LeftButton);
  QTest::mouseClick(about.LabelHome, Qt::LeftButton);
  EXPECT_EQ(shell.opened, (std::vector<std::string>{"http://" + server.Host() + "/downloads/",
                                                    "http://" + server.Host() + "/"}));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
