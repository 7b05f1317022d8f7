/*
 * Serves ad configs over HTTPS from a background thread and keeps a record of the requests it
 * gets. start() makes a certificate, registers the routes, binds the port and launches the
 * listener; each POST then goes through answer(), which decodes and logs the body, may hold it,
 * and picks the reply. Handlers run on the server's threads, so the reply, the log, the release
 * counter and the stopping flag are guarded by mutex_. Pages are not: they are copied into routes
 * by start(), so add them before it.
 */
#include "tools/configserver/config_server.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "sdk/ad_config_request.h"
#include "sdk/sdk_base64.h"

namespace configserver {
namespace {

constexpr int kCertDays = 30;

// Splits at "&" and then at the first "=": "a=1&b&c=x=y" gives a as "1" and c as "x=y", and drops
// b. A repeated name keeps its last value, and nothing is unescaped.
std::map<std::string, std::string> parseParams(const std::string& text) {
  std::map<std::string, std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    const std::size_t eq = pair.find('=');
    if (eq != std::string::npos) out[pair.substr(0, eq)] = pair.substr(eq + 1);
    start = end + 1;
  }
  return out;
}

}  // namespace

std::optional<std::string> ConfigServer::loadConfig(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "can't read " + path;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The last argument turns exceptions off, so bad JSON comes back as a discarded value and takes
  // the error path below.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (error) *error = path + " is not one JSON object";
    return std::nullopt;
  }
  return doc.dump();
}

ConfigServer::ConfigServer(std::string configJson) : config_(std::move(configJson)) {}

// A std::thread destroyed while still joinable ends the program, so the listener has to be joined
// here.
ConfigServer::~ConfigServer() {
  stop();
}

std::string ConfigServer::encodeAnswer(const std::string& json) {
  // The client unescapes what it decodes: "%" and bytes outside printable ASCII travel escaped.
  static const char* kHex = "0123456789ABCDEF";
  std::string escaped;
  for (char ch : json) {
    // Where char is signed, a byte such as 0xC3 would be negative and index outside kHex. As
    // unsigned it becomes "%C3".
    const auto c = static_cast<unsigned char>(ch);
    if (c == '%' || c < 0x20 || c >= 0x7F) {
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 15];
    } else {
      escaped += ch;
    }
  }
  return MySDKCLL::Base64::base64encode(escaped);
}

std::string ConfigServer::decodeRequest(const std::string& body) {
  // The server's own exact inverse: padding ends the data, there is no tail to trim.
  const std::string_view alphabet = MySDKCLL::Base64::decodingAlphabet();
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char c : body) {
    if (c == MySDKCLL::Base64::padding()) break;
    const std::size_t index = alphabet.find(c);
    // One foreign character discards everything decoded so far. The parameters are then empty, and
    // answer() replies 400.
    if (index == std::string_view::npos) return {};
    // Each symbol adds six bits and a byte leaves as soon as eight are waiting: four symbols leave
    // 4, 2 and 0 bits over and give three bytes. Old bits shifted off the top have already been
    // written; fewer than eight left at the end are dropped.
    bits = (bits << 6) | static_cast<unsigned>(index);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return out;
}

// Returns the port in use, or 0 with the reason in error. Calling it while running changes nothing
// and returns the current port.
int ConfigServer::start(const std::string& host, int port, std::string* error) {
  if (server_) return port_;
  cert_ = makeSelfSignedCert(kCertDays, error);
  if (!cert_.cert) return 0;
  server_ = std::make_unique<httplib::SSLServer>(cert_.cert.get(), cert_.key.get());
  if (!server_->is_valid()) {
    if (error) *error = "the HTTPS server could not start";
    server_.reset();
    return 0;
  }
  server_->set_tcp_nodelay(true);
  server_->Post(sdk::kAdConfigPath, [this](const httplib::Request& req, httplib::Response& res) {
    int status = 200;
    std::string body;
    answer(req.get_header_value(sdk::kAdConfigEncodingHeader), req.body, status, body);
    res.status = status;
    res.set_content(body, "text/plain");
  });
  for (const auto& [path, body] : pages_) {
    // The handler owns a copy of the body, so a later addPage() does not alter a page already
    // being served.
    server_->Get(path, [body = body](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, "application/json; charset=utf-8");
    });
  }
  // Port 0 lets the system choose a free one. Both ways of binding are brought to one form, a real
  // port or a value below 1 on failure.
  port_ =
      port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
  if (port_ <= 0) {
    if (error) *error = "can't listen on " + host + ":" + std::to_string(port);
    server_.reset();
    port_ = 0;
    return 0;
  }
  {
    std::lock_guard lock(mutex_);
    // An earlier stop() left this set; without the reset, requests would no longer be held after a
    // restart.
    stopping_ = false;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop() before the loop runs would be lost (the loop would then never end): wait for it.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_->is_running() && std::chrono::steady_clock::now() < until) {
    std::this_thread::yield();
  }
  return port_;
}

// The order matters. Held requests are woken first, since the listener cannot finish while a
// handler waits; then the loop is stopped and joined, and only then is the server it runs on
// destroyed. A second call finds nothing to do.
void ConfigServer::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

// Names the loopback address whatever host was bound; the port is valid after a successful
// start().
std::string ConfigServer::url() const {
  return "https://127.0.0.1:" + std::to_string(port_) + sdk::kAdConfigPath;
}

// The certificate is made in start(), so call this afterwards, and again after a restart, which
// makes a new one.
bool ConfigServer::writeCertificate(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << cert_.certPem;
  return static_cast<bool>(out);
}

void ConfigServer::addPage(std::string path, std::string body) {
  pages_[std::move(path)] = std::move(body);
}

void ConfigServer::setReply(Reply reply) {
  std::lock_guard lock(mutex_);
  reply_ = std::move(reply);
}

void ConfigServer::release() {
  {
    std::lock_guard lock(mutex_);
    // A counter rather than a flag: each held request compares it with the value it saw on
    // arrival, so one release frees all that are waiting and nobody has to reset it.
    ++releases_;
    reply_.hold = false;  // a request still on its way is not held either
  }
  released_.notify_all();
}

std::vector<ReceivedRequest> ConfigServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void ConfigServer::answer(const std::string& contentEncoding, const std::string& body, int& status,
                          std::string& out) {
  std::unique_lock lock(mutex_);
  ReceivedRequest received{contentEncoding, body, parseParams(decodeRequest(body))};
  // Logged before the hold, so requests() already shows a request that is still waiting for its
  // answer. The log gets a copy, which the params lookup below cannot add an empty "api" to.
  requests_.push_back(received);
  // The reply is fixed on arrival. The wait gives up the lock, so setReply() can run meanwhile,
  // but it affects later requests and not this one.
  const Reply reply = reply_;
  if (reply.hold) {
    const std::uint64_t seen = releases_;
    // A timeout is not an error: after kMaxHoldSeconds the request is answered as if it had been
    // released.
    released_.wait_for(lock, std::chrono::seconds(kMaxHoldSeconds),
                       [&] { return stopping_ || releases_ != seen; });
  }
  if (contentEncoding != sdk::kAdConfigEncoding || received.params["api"] != "adconf") {
    status = 400;
    out = "bad request";
    return;
  }
  status = reply.status;
  // A raw body goes out exactly as given, which allows replies that are not validly encoded.
  // Otherwise the reply's own JSON wins over the server's config, and both are encoded.
  if (reply.rawBody) {
    out = *reply.rawBody;
  } else {
    out = encodeAnswer(reply.json ? *reply.json : config_);
  }
}

}  // namespace configserver
