// Process-wide defaults of the HTTP client: the trust anchors and the transfer timeout.
#pragma once

#include <string>

namespace engine::net {

class NetSettings {
 public:
  static constexpr int kDefaultTimeoutMs = 10000;

  // A PEM file of certificates to trust instead of the system's (a local test server's own).
  static void setCaFile(std::string path);
  static std::string caFile();
  // Milliseconds a whole transfer may take (at least 1).
  static void setTimeoutMs(int ms);
  static int timeoutMs();
  static void reset();
};

}  // namespace engine::net
