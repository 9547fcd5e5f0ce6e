#include "app/version_check.h"

#include "foundation/ascii_text.h"
#include "foundation/comma_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/settings.h"
#include "platform/http_client.h"

namespace tessaro {
namespace {

std::string Address(const std::string& host, const char* path) {
  return host.empty() ? std::string() : "http://" + host + path;
}

// "v" and the first three parts of a four-part version text (all of a shorter one).
std::string ThreePartVersion(std::string_view version) {
  std::size_t end = std::string_view::npos;
  int dots = 0;
  for (std::size_t i = 0; i < version.size(); ++i) {
    if (version[i] == '.' && ++dots == 3) {
      end = i;
      break;
    }
  }
  return "v" + std::string(version.substr(0, end));
}

}  // namespace

std::string UpdateHost() { return RegReadString(kUpdateHostValue, "Tessaro"); }

std::string VersionFileAddress(const std::string& host) { return Address(host, "/versioninfo.txt"); }
std::string DownloadsAddress(const std::string& host) { return Address(host, "/downloads/"); }
std::string HomeAddress(const std::string& host) { return Address(host, "/"); }

std::vector<std::string> ParseVersionList(std::string_view body) {
  return SplitFields(body, SplitRule::CommaText());
}

std::string LatestVersionText(const std::vector<std::string>& items, std::string_view code) {
  const std::string key = AsciiLowered(code);
  for (const std::string& item : items) {
    const std::size_t equals = item.find('=');
    if (equals == std::string::npos) continue;
    if (AsciiLowered(std::string_view(item).substr(0, equals)) == key) return item.substr(equals + 1);
  }
  return {};
}

bool IsUpToDate(const std::vector<std::string>& items, std::string_view code,
                std::string_view runningVersion) {
  const std::string value = LatestVersionText(items, code);
  const std::size_t lastDot = value.rfind('.');
  const std::string cut = lastDot == std::string::npos ? std::string() : value.substr(0, lastDot);
  return AsciiLowered(cut) == AsciiLowered(ThreePartVersion(runningVersion));
}

OrvVersion::OrvVersion(const std::string& host, const HttpOptions& options) : host_(host), options_(options) {
  Fetch();
}

void OrvVersion::Fetch() {
  if (!values.empty() || host_.empty()) return;
  const HttpReply reply = HttpGet(VersionFileAddress(host_), options_);
  if (!reply.ok) return;
  values = ParseVersionList(reply.body);
  fetched = true;
}

bool OrvVersion::IsUpToDate() const {
  return !fetched || tessaro::IsUpToDate(values, ProductCode(), VersionString("", 4));
}

std::string OrvVersion::LatestVersionText() const {
  return tessaro::LatestVersionText(values, ProductCode());
}

}  // namespace tessaro
