// A loopback HTTPS stand-in of the SDK configuration server: it answers "/sdk/yyds" with the
// codec-encoded configuration from a JSON file, and can be told to misbehave (tests).
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/configserver/self_signed_cert.h"

namespace httplib {
class SSLServer;
}

namespace configserver {

// How the next requests are answered.
struct Reply {
  int status = 200;
  std::optional<std::string> rawBody;  // sent as it is, instead of the encoded configuration
  std::optional<std::string> json;     // encoded and sent instead of the server's configuration
  bool hold = false;                   // answer only after release() or stop() (a slow server)

  static Reply held() {
    Reply r;
    r.hold = true;
    return r;
  }
  static Reply withStatus(int status) {
    Reply r;
    r.status = status;
    return r;
  }
  static Reply raw(std::string body) {
    Reply r;
    r.rawBody = std::move(body);
    return r;
  }
  static Reply encoded(std::string json) {
    Reply r;
    r.json = std::move(json);
    return r;
  }
};

// What one request carried.
struct ReceivedRequest {
  std::string contentEncoding;
  std::string body;                           // as it came, encoded
  std::map<std::string, std::string> params;  // decoded: cp, ap, av, mi, ve, vp, api
};

class ConfigServer {
 public:
  static constexpr int kMaxHoldSeconds = 10;  // a held answer goes out by itself after this

  // The configuration text must be one JSON object.
  static std::optional<std::string> loadConfig(const std::string& path, std::string* error);

  explicit ConfigServer(std::string configJson);
  ~ConfigServer();
  ConfigServer(const ConfigServer&) = delete;
  ConfigServer& operator=(const ConfigServer&) = delete;

  // Listens on host:port (port 0: any free one) with a fresh self-signed certificate; the
  // port, or 0 with `error` set.
  int start(const std::string& host = "127.0.0.1", int port = 0, std::string* error = nullptr);
  void stop();
  int port() const { return port_; }
  std::string url() const;  // https://127.0.0.1:PORT/sdk/yyds
  const std::string& certificatePem() const { return cert_.certPem; }
  bool writeCertificate(const std::string& path) const;

  // Answers GET `path` with `body` (an age-rating document, an agreement); before start().
  void addPage(std::string path, std::string body);
  void setReply(Reply reply);
  void release();  // lets held answers go, and answers later ones at once
  std::vector<ReceivedRequest> requests() const;

  // The body the server sends for a configuration text: escaped, then encoded.
  static std::string encodeAnswer(const std::string& json);
  // The request body decoded back to "cp=...&api=adconf".
  static std::string decodeRequest(const std::string& body);

 private:
  void answer(const std::string& contentEncoding, const std::string& body, int& status,
              std::string& out);

  std::string config_;
  std::map<std::string, std::string> pages_;
  SelfSignedCert cert_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable released_;
  Reply reply_;
  std::uint64_t releases_ = 0;
  bool stopping_ = false;
  std::vector<ReceivedRequest> requests_;
};

}  // namespace configserver
