#pragma once
// The update check: the maker's web server publishes the newest version of each product as a
// list of name=value items ("TessaroV2=v1.4.3.0", comma text), and the running program compares
// its own entry with its version. Any failure counts as up to date, silently.

#include <string>
#include <string_view>
#include <vector>

#include "platform/http_client.h"

namespace tessaro {

// The settings value (under "Tessaro") naming the update host as host[:port]; empty by default,
// which asks nothing and counts as up to date.
inline constexpr const char* kUpdateHostValue = "Update.Host";
// The stored update host.
std::string UpdateHost();
// The addresses on host ("" for an empty host).
std::string VersionFileAddress(const std::string& host);  // http://host/versioninfo.txt
std::string DownloadsAddress(const std::string& host);    // http://host/downloads/
std::string HomeAddress(const std::string& host);         // http://host/

// The items of a version list body, read as comma text.
std::vector<std::string> ParseVersionList(std::string_view body);
// The value of the first item named code, names compared ignoring ASCII case; "" when none.
std::string LatestVersionText(const std::vector<std::string>& items, std::string_view code);
// True when the published value, cut before its last ".", equals "v" and the first three parts
// of runningVersion ("2.5.5.60"), ignoring case. Any other value, a missing item and a value
// without "." are not up to date, whether older or newer.
bool IsUpToDate(const std::vector<std::string>& items, std::string_view code,
                std::string_view runningVersion);

// One question to the server: constructing it performs the request (at most once per object).
class OrvVersion {
 public:
  // Asks host (by default the stored update host) at once, within the request's time-outs.
  explicit OrvVersion(const std::string& host = UpdateHost(), const HttpOptions& options = {});
  // Requests the version list when none is held; a failure leaves fetched false.
  void Fetch();
  // True when the running program's version is the published one, or when nothing was fetched.
  bool IsUpToDate() const;
  // This product's published value as received; "" when none or nothing was fetched.
  std::string LatestVersionText() const;

  bool fetched = false;
  std::vector<std::string> values;

 private:
  std::string host_;
  HttpOptions options_;
};

}  // namespace tessaro
