#pragma once
// Our HTTP client: one blocking GET of a small text, on libcurl. Every failure (no connection,
// an unknown host, a time-out, a reply status of 400 or more) comes back as a reply that is
// not ok; nothing is thrown.

#include <string>

namespace tessaro {

struct HttpOptions {
  std::string userAgent = "Mozilla/5.0";
  int connectTimeoutMs = 3000;  // to set up the connection
  int totalTimeoutMs = 5000;    // for the whole request, connection included
};

struct HttpReply {
  bool ok = false;
  long status = 0;    // the reply's status, 0 when none arrived
  std::string body;   // the reply body as received (only when ok)
  std::string error;  // why the request failed, for logs and tests
};

// GETs url (http:// or https://), following no redirects.
HttpReply HttpGet(const std::string& url, const HttpOptions& options = {});

}  // namespace tessaro
