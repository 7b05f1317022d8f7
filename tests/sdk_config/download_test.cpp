// The configuration download against the loopback HTTPS server: a good configuration is read
// into the manager; every kind of bad answer logs its line and keeps what there was.
#include <gtest/gtest.h>

#include "platform/net/net_settings.h"
#include "sdk/ad_config_download.h"
#include "sdk/zentri_call_sdk.h"
#include "tests/sdk_config/sdk_config_fixture.h"
#include "tests/support/log_capture.h"

namespace test {
namespace {

// Id 104 stands here twice with different TI values, 30 and 99, so a lookup shows which entry it
// took.
constexpr const char* kGoodConfig = R"({
  "CONF": {"AD": "1", "ISBE": "0"},
  "ADList": [
    {"ID": "104", "AD": "1", "TI": "30", "BSP": "12", "BWP": "0", "BHP": "0"},
    {"ID": "126", "AD": "3", "TI": "45"},
    {"ID": "104", "AD": "0", "TI": "99"},
    {"ID": "50", "AD": "1", "TI": "0", "IDS": [{"ID": "v1", "AP": "2"}]}
  ]
})";

// SetUp starts the server, then gives the manager its address and the channel ids from the
// scripted plugin. A test that wants another address changes m_adcfUrl before download().
class Download : public SdkConfigTest {
 protected:
  void SetUp() override {
    server = std::make_unique<configserver::ConfigServer>(kGoodConfig);
    url = startServer();
    ads()->m_adcfUrl = url;
    ads()->TakeChannelIds();
  }

  // Returns after the transfer has ended and two more frames have run, so the result can be
  // checked directly.
  void download() {
    ads()->InitAdConfig();
    finishTransfers();
  }

  std::string url;
};

TEST_F(Download, AGoodConfigurationIsReadIntoTheManager) {
  LogCapture logs;
  download();
  ASSERT_TRUE(ads()->m_CurAdCfg);
  const AdConfig& c = *ads()->m_CurAdCfg;
  EXPECT_EQ(c.CONF.AD, "1");
  ASSERT_EQ(c.ADList.size(), 4u);
  EXPECT_EQ(c.ADList[0].BSP, "12");
  EXPECT_EQ(c.ADList[3].IDS.at(0).AP, "2");
  // The first of two entries with the same id wins.
  ASSERT_TRUE(ads()->GetAdConfigByID(104));
  EXPECT_EQ(ads()->GetAdConfigByID(104)->TI, "30");
  EXPECT_EQ(ads()->GetAdConfigByID(126)->AD, "3");
  // With this flag the state comes from the configuration, as AD and TI of entry 104. The scripted
  // plugin has no entry for 104 and would answer "0".
  ZentriCallSDK::bZentriEDITOR = true;
  EXPECT_EQ(MyAdsManager::GetAdState("104"), (std::vector<std::string>{"1", "30"}));
  for (const char* line : {"text-----", "result---转码前--", "result---转码后--"}) {
    EXPECT_TRUE(logs.contains(line)) << line;
  }
}

// The ids come from the plugin's JSON: CPID goes to cp, APPID to ap and OAID to mi. The body is
// decoded on the server side to compare it whole, while the log must hold none of the three
// values.
TEST_F(Download, TheRequestIsMarkedAndCarriesTheChannelIdsButNoLogShowsThem) {
  LogCapture logs;
  download();
  ASSERT_EQ(server->requests().size(), 1u);
  const configserver::ReceivedRequest r = server->requests()[0];
  EXPECT_EQ(r.contentEncoding, "utf-myen");
  EXPECT_EQ(configserver::ConfigServer::decodeRequest(r.body),
            "cp=6677&ap=4455&av=3018&mi=feedface12345678&ve=0&vp=0&api=adconf");
  for (const char* id : {"6677", "4455", "feedface12345678"}) EXPECT_FALSE(logs.contains(id)) << id;
}

// A good download comes first, so that every bad answer has something to spoil. The garbage is 20
// characters long and passes the length check, so it fails on its characters; "QWERT" has 5 and
// fails on length.
TEST_F(Download, BadAnswersLogTheirLineAndKeepThePreviousConfiguration) {
  struct Case {
    const char* what;
    configserver::Reply reply;
    const char* line;
  };
  const Case cases[] = {
      {"status 500", configserver::Reply::withStatus(500), "---------请求错误"},
      {"a timeout", configserver::Reply::held(), "---------请求错误"},
      {"garbage", configserver::Reply::raw("<html>bad!</html>xxx"),
       "包含不正确的BASE64编码，请检查。"},
      {"a body of the wrong length", configserver::Reply::raw("QWERT"),
       "不是正确的BASE64编码，请检查。"},
      {"invalid JSON", configserver::Reply::encoded(R"({"ADList": [{"ID": "1"})"),
       "广告配置不是有效的 JSON"},
      {"JSON that is no object", configserver::Reply::encoded("[1, 2]"), "广告配置不是有效的 JSON"},
  };
  // Keeps the held reply from costing the normal timeout.
  AdConfigDownload::setTimeoutMs(200);
  download();
  ASSERT_TRUE(ads()->m_CurAdCfg);
  for (const Case& c : cases) {
    server->setReply(c.reply);
    // A new capture for each case, since two pairs of cases expect the same line and an older one
    // would pass for it.
    LogCapture logs;
    download();
    // Lets go of a held reply before the next case uses the server.
    server->release();
    EXPECT_TRUE(logs.contains(c.line)) << c.what;
    ASSERT_TRUE(ads()->m_CurAdCfg) << c.what;
    ASSERT_EQ(ads()->m_CurAdCfg->ADList.size(), 4u) << c.what;
    EXPECT_EQ(ads()->m_CurAdCfg->ADList[1].ID, "126") << c.what;
  }
}

// The new configuration replaces the old one as a whole: four entries become one, with nothing
// merged.
TEST_F(Download, ALaterGoodAnswerReplacesTheConfiguration) {
  download();
  server->setReply(configserver::Reply::encoded(R"({"ADList": [{"ID": "7", "AD": "1"}]})"));
  download();
  ASSERT_TRUE(ads()->m_CurAdCfg);
  ASSERT_EQ(ads()->m_CurAdCfg->ADList.size(), 1u);
  EXPECT_EQ(ads()->m_CurAdCfg->ADList[0].ID, "7");
}

// Undoes the certificate setting made by startServer(). The TLS handshake then fails before any
// request is sent, so the server has recorded none.
TEST_F(Download, AServerTheGameCannotVerifyIsNotBelieved) {
  engine::net::NetSettings::setCaFile("");  // the system's anchors don't know this server
  LogCapture logs;
  download();
  EXPECT_TRUE(logs.contains("---------请求错误"));
  EXPECT_FALSE(ads()->m_CurAdCfg);
  EXPECT_TRUE(server->requests().empty());
}

// The two refusals differ in the log: plain http ends as a request error, an empty address is
// skipped with its own line. The http address names the running server's port, so a request sent
// anyway could show up there.
TEST_F(Download, OnlyAnHttpsAddressIsAskedAndNoAddressAsksNothing) {
  LogCapture logs;
  ads()->m_adcfUrl = "http://127.0.0.1:" + std::to_string(server->port()) + "/sdk/yyds";
  download();
  EXPECT_TRUE(logs.contains("---------请求错误"));
  ads()->m_adcfUrl.clear();
  download();
  EXPECT_TRUE(logs.contains("广告配置服务器地址为空，不下载"));
  EXPECT_TRUE(server->requests().empty());
  EXPECT_FALSE(ads()->m_CurAdCfg);
}

// SetUp wrote the address into the present manager, so only a new one can prove where it comes
// from. The frame after destroy() lets the old manager go before ads() asks for an instance again.
TEST_F(Download, TheManagerTakesTheAddressOfTheBuildOrTheCommandLine) {
  AdConfigDownload::setUrl(url);
  engine::destroy(&ads()->gameObject());
  e.step();
  EXPECT_EQ(ads()->m_adcfUrl, url);
}

}  // namespace
}  // namespace test
