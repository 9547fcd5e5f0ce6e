#include "app/version_check.h"

#include <gtest/gtest.h>

#include <chrono>

#include "foundation/constants.h"
#include "foundation/settings.h"
#include "platform/http_client.h"
#include "tests/support/loopback_http_server.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::LoopbackHttpServer;

struct VersionCase {
  const char* body;
  const char* running;
  bool upToDate;
  const char* latest;
};

// Published lists against the running version: only three parts count, letter case does not,
// and any difference (newer or older) is a new version.
TEST(VersionCheck, ComparesThreePartsOfThisProductsEntry) {
  const std::string code = ProductCode();
  const std::string other = "OtherTool=v9.9.9.9";
  const VersionCase cases[] = {
      {"TessaroV2=v1.4.3.9", "1.4.3.0", true, "v1.4.3.9"},
      {"TessaroV2=V1.4.3.0", "1.4.3.0", true, "V1.4.3.0"},
      {"TessaroV2=v1.4.4.0", "1.4.3.0", false, "v1.4.4.0"},
      {"TessaroV2=v1.4.3", "1.4.3.0", false, "v1.4.3"},
      {"OtherTool=v1.4.3.0", "1.4.3.0", false, ""},
      {"tessarov2=v1.4.3.0", "1.4.3.0", true, "v1.4.3.0"},
      {"TessaroV2=v2.5.5.61", "2.5.5.60", true, "v2.5.5.61"},
      {"TessaroV2=V2.5.5.0", "2.5.5.60", true, "V2.5.5.0"},
      {"TessaroV2=v2.5.6.1", "2.5.5.60", false, "v2.5.6.1"},
      {"TessaroV2=v2.5.4.9", "2.5.5.60", false, "v2.5.4.9"},
      {"", "2.5.5.60", false, ""},
      {"TessaroV2=v25560", "2.5.5.60", false, "v25560"},
      // Items separated by blanks and line breaks read like comma-separated ones.
      {"OtherTool=v9.9.9.9 TessaroV2=v2.5.5.1\r\nThird=v1.0.0.0", "2.5.5.60", true, "v2.5.5.1"},
      {"OtherTool=v9.9.9.9,\"TessaroV2=v2.5.5.7\",Third=v1", "2.5.5.60", true, "v2.5.5.7"},
      // The first item of this product counts.
      {"TessaroV2=v2.5.5.2,TessaroV2=v3.0.0.0", "2.5.5.60", true, "v2.5.5.2"},
  };
  ASSERT_EQ(code, "TessaroV2");
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(std::string(c.body) + " running " + c.running);
    const std::vector<std::string> items = ParseVersionList(c.body);
    EXPECT_EQ(IsUpToDate(items, code, c.running), c.upToDate);
    EXPECT_EQ(LatestVersionText(items, code), c.latest);
  }
  EXPECT_FALSE(IsUpToDate(ParseVersionList(other), code, "9.9.9.9"));
}

TEST(VersionCheck, AddressesOnTheUpdateHost) {
  EXPECT_EQ(VersionFileAddress("example.org:8080"), "http://example.org:8080/versioninfo.txt");
  EXPECT_EQ(DownloadsAddress("example.org"), "http://example.org/downloads/");
  EXPECT_EQ(HomeAddress("example.org"), "http://example.org/");
  EXPECT_EQ(HomeAddress(""), "");
}

TEST(HttpClient, GetsTheBodyWithTheProgramsUserAgent) {
  LoopbackHttpServer server(200, "TessaroV2=v1.2.3.4");
  const HttpReply reply = HttpGet("http://" + server.Host() + "/versioninfo.txt");
  EXPECT_TRUE(reply.ok) << reply.error;
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.body, "TessaroV2=v1.2.3.4");
  ASSERT_EQ(server.Requests().size(), 1u);
  const std::string request = server.Requests()[0];
  EXPECT_EQ(request.rfind("GET /versioninfo.txt HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nUser-Agent: Mozilla/5.0\r\n"), std::string::npos) << request;
}

TEST(HttpClient, ReportsFailures) {
  {
    LoopbackHttpServer server(404, "no such page");
    const HttpReply reply = HttpGet("http://" + server.Host() + "/versioninfo.txt");
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.body, "");
  }
  const HttpReply closed =
      HttpGet("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/versioninfo.txt");
  EXPECT_FALSE(closed.ok);
  EXPECT_FALSE(closed.error.empty());
}

TEST(HttpClient, GivesUpOnAServerThatNeverAnswers) {
  LoopbackHttpServer server;
  HttpOptions options;
  options.totalTimeoutMs = 300;
  const auto start = std::chrono::steady_clock::now();
  const HttpReply reply = HttpGet("http://" + server.Host() + "/versioninfo.txt", options);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(reply.ok);
  EXPECT_LT(elapsed, std::chrono::seconds(3));
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(OrvVersion, AsksTheHostAndCountsEveryFailureAsUpToDate) {
  {
    LoopbackHttpServer server(200, "OtherTool=v9.9.9.9,TessaroV2=v99.0.0.0");
    const OrvVersion check(server.Host());
    EXPECT_TRUE(check.fetched);
    EXPECT_FALSE(check.IsUpToDate());
    EXPECT_EQ(check.LatestVersionText(), "v99.0.0.0");
  }
  {
    LoopbackHttpServer server(200, "TessaroV2=v1.0.0.77");  // the running version is 1.0.0.0
    EXPECT_TRUE(OrvVersion(server.Host()).IsUpToDate());
  }
  {
    LoopbackHttpServer server(404, "TessaroV2=v99.0.0.0");
    const OrvVersion check(server.Host());
    EXPECT_FALSE(check.fetched);
    EXPECT_TRUE(check.IsUpToDate());
    EXPECT_EQ(check.LatestVersionText(), "");
  }
  const OrvVersion closed("127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()));
  EXPECT_TRUE(closed.IsUpToDate());
  EXPECT_FALSE(closed.fetched);
}

TEST(OrvVersion, NoHostAsksNothing) {
  EXPECT_EQ(UpdateHost(), "");
  const OrvVersion check;
  EXPECT_FALSE(check.fetched);
  EXPECT_TRUE(check.IsUpToDate());
  RegWriteString(kUpdateHostValue, "127.0.0.1:1", "Tessaro");
  EXPECT_EQ(UpdateHost(), "127.0.0.1:1");
}

// A server that accepts the connection and never answers no longer hangs the window: the check
// gives up at its request's time-out (5 s for the whole request unless told otherwise) and counts
// as up to date.
TEST(OrvVersion, AServerThatNeverAnswersCountsAsUpToDateAfterTheTimeOut) {
  EXPECT_EQ(HttpOptions().totalTimeoutMs, 5000);
  LoopbackHttpServer server;
  HttpOptions options;
  options.totalTimeoutMs = 300;
  const OrvVersion check(server.Host(), options);
  EXPECT_TRUE(check.IsUpToDate());
  EXPECT_FALSE(check.fetched);
  EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
