// The HTTP client against a loopback HTTPS server: verified TLS, timeouts, refusals, limits,
// and answers picked up on the main thread.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/net/http_client.h"
#include "platform/net/net_settings.h"
#include "sdk/sdk_base64.h"
#include "tools/configserver/config_server.h"

namespace {

using engine::net::HttpClient;
using engine::net::HttpMethod;
using engine::net::HttpRequest;
using engine::net::HttpTransferPtr;

constexpr double kWait = 10;  // seconds a transfer may take before the test gives up

class HttpClientTest : public ::testing::Test {
 protected:
  // Port 0 lets the system choose a free port. The server's certificate is written to a file so
  // that requests can name it as their trust anchor.
  void SetUp() override {
    std::string error;
    ASSERT_GT(server.start("127.0.0.1", 0, &error), 0) << error;
    // The process id and the test name keep runs side by side out of each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("net_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    caFile = (dir / "ca.pem").string();
    ASSERT_TRUE(server.writeCertificate(caFile));
  }
  // The order matters. Held answers are let go first so that open transfers can end, and the
  // server stops only once the client is idle. The settings are shared by the whole process, so
  // they are reset for the next test.
  void TearDown() override {
    server.release();
    HttpClient::waitIdle(kWait);
    server.stop();
    engine::net::NetSettings::reset();
    std::filesystem::remove_all(dir);
  }

  // A request that should succeed; the tests change one field of it to provoke one failure.
  HttpRequest post(const std::string& body) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = server.url();
    r.body = body;
    r.headers = {{"Content-Encoding", "utf-myen"}};
    r.caFile = caFile;
    r.httpsOnly = true;
    return r;
  }

  // Waits for the client as a whole to become idle, not just for this transfer.
  static const engine::net::HttpResponse& finish(const HttpTransferPtr& t) {
    EXPECT_TRUE(HttpClient::waitIdle(kWait));
    EXPECT_TRUE(t->done());
    return t->response();
  }

  configserver::ConfigServer server{R"({"ADList":[]})"};
  std::filesystem::path dir;
  std::string caFile;
};

// The parameters travel as one Base64 text; the server unpacks them, which is how a test can look
// up api.
std::string requestBody() {
  return MySDKCLL::Base64::base64encode("cp=1&ap=2&av=3018&mi=x&ve=0&vp=0&api=adconf");
}

TEST_F(HttpClientTest, PostsWithItsHeaderOverVerifiedTls) {
  const engine::net::HttpResponse& r = finish(HttpClient::send(post(requestBody())));
  ASSERT_TRUE(r.completed) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, configserver::ConfigServer::encodeAnswer(R"({"ADList":[]})"));
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].contentEncoding, "utf-myen");
  EXPECT_EQ(server.requests()[0].params.at("api"), "adconf");
}

// With no file named in the request, the client falls back to the one in NetSettings.
TEST_F(HttpClientTest, TheDefaultTrustAnchorsComeFromTheSettings) {
  HttpRequest r = post(requestBody());
  r.caFile.clear();
  engine::net::NetSettings::setCaFile(caFile);
  EXPECT_EQ(finish(HttpClient::send(r)).status, 200);
}

TEST_F(HttpClientTest, DoesNotBelieveAServerItCannotVerify) {
  HttpRequest r = post(requestBody());
  r.caFile.clear();  // the system's anchors know nothing of a certificate made a moment ago
  const engine::net::HttpResponse& answer = finish(HttpClient::send(r));
  EXPECT_FALSE(answer.completed);
  EXPECT_FALSE(answer.error.empty());
  // The handshake fails before any request is sent, so the server has nothing on record.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, GivesUpOnASlowServerAfterItsTimeout) {
  server.setReply(configserver::Reply::held());
  HttpRequest r = post(requestBody());
  // Far below kWait, so it is the request's own limit that ends the transfer.
  r.timeoutMs = 200;
  const engine::net::HttpResponse& answer = finish(HttpClient::send(r));
  EXPECT_FALSE(answer.completed);
  EXPECT_NE(answer.error.find("Timeout"), std::string::npos) << answer.error;
}

TEST_F(HttpClientTest, RefusesBadRequestsBeforeSendingAnything) {
  struct Case {
    const char* what;
    HttpRequest request;
  };
  HttpRequest plain = post("x");
  plain.url = "http://127.0.0.1:" + std::to_string(server.port()) + "/sdk/yyds";
  HttpRequest file = post("x");
  file.url = "file:///etc/passwd";
  HttpRequest spaced = post("x");
  spaced.url = server.url() + " x";
  HttpRequest injected = post("x");
  // Let through, the line break would start a second header.
  injected.headers = {{"Content-Encoding", "utf-myen\r\nX-Evil: 1"}};
  HttpRequest badName = post("x");
  badName.headers = {{"Bad: name", "1"}};
  for (const Case& c :
       {Case{"http when https is asked", plain}, Case{"a file address", file},
        Case{"a space in the address", spaced}, Case{"a line break in a header", injected},
        Case{"a colon in a header name", badName}}) {
    HttpTransferPtr t = HttpClient::send(c.request);
    // There is no wait here: send must refuse at once and return a transfer that is already done.
    EXPECT_TRUE(t->done()) << c.what;
    EXPECT_FALSE(t->response().completed) << c.what;
  }
  EXPECT_TRUE(server.requests().empty());
}

// An answer over the limit fails the transfer instead of arriving cut short.
TEST_F(HttpClientTest, StopsAtTheBodyLimit) {
  HttpRequest r = post(requestBody());
  r.maxBodyBytes = 10;
  const engine::net::HttpResponse& answer = finish(HttpClient::send(r));
  EXPECT_FALSE(answer.completed);
  EXPECT_NE(answer.error.find("longer than 10"), std::string::npos) << answer.error;
}

// Files come back through the same response type, with status 200 for a successful read.
TEST_F(HttpClientTest, ReadsLocalFiles) {
  const std::string path = (dir / "yhxy.txt").string();
  std::ofstream(path) << "用户协议";
  const engine::net::HttpResponse& read = finish(HttpClient::readFile(path));
  EXPECT_EQ(read.status, 200);
  EXPECT_EQ(read.body, "用户协议");
  EXPECT_FALSE(finish(HttpClient::readFile((dir / "none.txt").string())).completed);
  // The text is four characters of three bytes each, so 12 bytes exceed the limit of 3.
  EXPECT_FALSE(finish(HttpClient::readFile(path, 3)).completed);
}

// A routine waiting for a transfer resumes in a frame of the main thread.
class Fetcher : public engine::Component {
 public:
  HttpTransferPtr transfer;
  // -1 means the routine has not resumed yet.
  int resumedInFrame = -1;
  engine::Routine fetch() {
    co_await engine::net::waitFor(transfer);
    resumedInFrame = engine::Time::frameCount();
  }
};

TEST_F(HttpClientTest, ARoutineResumesOnTheMainThreadOnceTheAnswerIsIn) {
  engine::Engine e{engine::EngineConfig{0.02, false}};
  e.registerScene("Empty", [](engine::Scene&) {});
  e.loadSceneNow("Empty");
  auto* f = e.createObject("Fetcher")->addComponent<Fetcher>();
  server.setReply(configserver::Reply::held());
  f->transfer = HttpClient::send(post(requestBody()));
  f->startRoutine(f->fetch());
  // The routine waits without blocking, so these frames run while the answer is held.
  e.step(3);
  EXPECT_EQ(f->resumedInFrame, -1);  // the server holds its answer: frames go on meanwhile
  server.release();
  ASSERT_TRUE(HttpClient::waitIdle(kWait));
  EXPECT_EQ(f->resumedInFrame, -1);  // done, but nothing ran outside a frame
  // The waiting routine is looked at again only inside a frame, so this step is what resumes it.
  e.step();
  EXPECT_GT(f->resumedInFrame, 0);
}

}  // namespace
