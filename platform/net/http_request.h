// What a transfer asks for and what came back: one HTTP(S) request, or one local file read.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

enum class HttpMethod { Get, Post };

struct HttpRequest {
  static constexpr std::size_t kDefaultMaxBody = 4u << 20;

  HttpMethod method = HttpMethod::Get;
  std::string url;  // http or https; nothing else is fetched
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;    // POST only
  int timeoutMs = 0;   // whole transfer; 0: NetSettings' default
  std::string caFile;  // PEM trust anchors; empty: NetSettings', else system's
  std::size_t maxBodyBytes = kDefaultMaxBody;  // a longer answer fails the transfer
  bool httpsOnly = false;                      // refuse a plain http address
};

struct HttpResponse {
  bool completed = false;  // an answer arrived (any status); false: `error` says why not
  long status = 0;         // HTTP status; 200 for a local file that was read
  std::string body;
  std::string error;  // timeout, refused connection, certificate, too large, bad address
};

}  // namespace engine::net
