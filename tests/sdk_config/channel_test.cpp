// Channel information: the copyright texts, the logo from the plugin, the age-rating document
// over HTTPS with its picture, and the short message dialog.
#include <gtest/gtest.h>

#include "platform/gui/ui_text.h"
#include "platform/net/base64.h"
#include "sdk/channel_manager.h"
#include "sdk/dialog_mgr.h"
#include "sdk/sdk_services.h"
#include "tests/sdk_config/sdk_config_fixture.h"
#include "tests/support/log_capture.h"

namespace test {
namespace {

// Base64 text of a picture one pixel wide; the logo test cuts it up and checks the width after
// decoding.
constexpr const char* kPixelPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
    "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==";

AppConfig settings(std::string holder, std::string number, std::string publication = "") {
  AppConfig c;
  c.GAMENAME = "火线突击";
  c.ZZQR = std::move(holder);
  c.RZDJNum = std::move(number);
  c.CBDW = "出版社";
  c.SPWH = "审批号";
  c.CBWH = std::move(publication);
  return c;
}

using Channel = SdkConfigTest;

// One line joins holder and number with two spaces, the other form with a line break. A holder of
// "{1}" must come out as typed, so inserted values are not themselves read as placeholders.
TEST_F(Channel, CopyrightTexts) {
  struct Case {
    AppConfig config;
    bool oneLine;
    const char* text;
  };
  const Case cases[] = {
      {settings("A", "B"), true, "著作权人:A  软著登记号:B"},
      {settings("A", "B"), false, "著作权人:A\n软著登记号:B"},
      {settings("A", "B", "C"), true,
       "著作权人:A  软著登记号:B\n出版单位名称:出版社  审批文号:审批号\n出版物号:C"},
      {settings("{1}", "B"), true, "著作权人:{1}  软著登记号:B"},
  };
  for (const Case& c : cases) {
    // Init runs again for each case, so the text must follow the latest settings and m_Copyright
    // must hold the text just returned.
    ChannelManager::Init(c.config, 100, 200, nullptr, nullptr);
    EXPECT_EQ(ChannelManager::GetCopyright(c.oneLine), c.text);
    EXPECT_EQ(ChannelManager::Get()->m_Copyright, c.text);
  }
  EXPECT_EQ(ChannelManager::GetGameName(), "火线突击");
}

TEST_F(Channel, WithoutSettingsTheCopyrightIsEmptyAndSaysWhy) {
  LogCapture logs;
  EXPECT_EQ(ChannelManager::GetCopyright(true), "");
  EXPECT_TRUE(logs.contains("当前渠道配置为空--------"));
  // Counted before the other getters run, so the one error belongs to GetCopyright alone.
  EXPECT_EQ(logs.errors, 1);
  EXPECT_EQ(ChannelManager::GetGameName(), "");
  EXPECT_EQ(ChannelManager::GetAgeInfo(), "");
  EXPECT_FALSE(ChannelManager::GetAgeTex());
}

TEST_F(Channel, TheLogoComesInPiecesAndIsNeverLoggedWhole) {
  const std::string png = kPixelPng;
  // Characters 0-19, 20-49 and the rest: no piece is the whole picture, so the logo only decodes
  // if they are joined in order.
  plugin->logoPieces = {png.substr(0, 20), png.substr(20, 30), png.substr(50)};
  engine::TexturePtr got;
  LogCapture logs;
  ChannelManager::Init(
      settings("A", "B"), 100, 200, [&](engine::TexturePtr t) { got = t; }, nullptr);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width(), 1);  // the picture's own size wins over 200 x 100
  EXPECT_EQ(ChannelManager::GetGameLoGo(), got);
  EXPECT_TRUE(logs.contains("----Base64码如下："));
  EXPECT_FALSE(logs.contains(png.substr(0, 20)));
}

// Unlike an age picture that cannot be loaded, a bad logo does not reach the callback at all, not
// even as an empty texture.
TEST_F(Channel, ALogoThatIsNotBase64LogsOneLineAndNothingElse) {
  plugin->logoPieces = {"not base64 at all!"};
  int calls = 0;
  LogCapture logs;
  ChannelManager::Init(
      settings("A", "B"), 100, 200, [&](engine::TexturePtr) { ++calls; }, nullptr);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(logs.contains("游戏图标不是有效的 Base64 文本"));
  EXPECT_FALSE(ChannelManager::GetGameLoGo());
}

class AgeRating : public SdkConfigTest {
 protected:
  // The server is made here, before startServer(), which creates a default one only when none is
  // set.
  void serve(const std::string& document) {
    server = std::make_unique<configserver::ConfigServer>("{}");
    server->addPage("/age.json", document);
    startServer();
  }
  std::string ageUrl() const {
    return "https://127.0.0.1:" + std::to_string(server->port()) + "/age.json";
  }
  // Counts the callbacks apart from keeping the texture, so a test can tell "called with nothing"
  // from "never called". The transfers are finished on return, so results can be checked at once.
  void init(const std::string& url) {
    AppConfig c = settings("A", "B");
    c.AGEURL = url;
    ChannelManager::Init(c, 100, 200, nullptr, [this](engine::TexturePtr t) {
      ++pictures;
      picture = t;
    });
    finishTransfers();
  }
  int pictures = 0;
  engine::TexturePtr picture;
};

TEST_F(AgeRating, TheDocumentBringsTheNoticeAndThePictureOfItsAge) {
  serve(R"({"result": 1, "data": {"age": 16, "info": "适合16周岁以上"}})");
  init(ageUrl());
  EXPECT_EQ(pictures, 1);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->name, "AgeSprite/age_16");
  EXPECT_EQ(ChannelManager::GetAgeInfo(), "适合16周岁以上");
  EXPECT_EQ(ChannelManager::GetAgeTex(), picture);  // loaded once, then kept
}

// The callback still runs once, with an empty texture, so its receiver has to accept null.
TEST_F(AgeRating, AMissingPictureSaysWhichAndTheCallbackGetsNone) {
  serve(R"({"result": 1, "data": {"age": 99, "info": "x"}})");
  LogCapture logs;
  init(ageUrl());
  EXPECT_EQ(pictures, 1);
  EXPECT_FALSE(picture);
  EXPECT_TRUE(logs.contains("图片加载失败，请检查路径-----AgeSprite/age_99"));
}

// Four addresses in turn: plain http, a page that is not JSON, an unknown page and an empty
// string. None may reach the callback or leave a notice behind, so the count stays 0 to the end.
TEST_F(AgeRating, OnlyAnHttpsAddressIsFetchedAndFailuresBringNothing) {
  serve("not json");
  LogCapture logs;
  init("http://127.0.0.1:" + std::to_string(server->port()) + "/age.json");
  EXPECT_TRUE(logs.contains("适龄提示的地址不是 https，不下载"));
  init(ageUrl());  // answered, but not a document
  init("https://127.0.0.1:" + std::to_string(server->port()) + "/none.json");  // 404 page
  init("");
  EXPECT_EQ(pictures, 0);
  EXPECT_EQ(ChannelManager::GetAgeInfo(), "");
}

using Dialog = SdkConfigTest;

// The second text comes at 2 s. The dialog is still up at 2.9 s and gone at 3.1 s, counted from
// the first text; a restarted count would keep it up until 5 s.
TEST_F(Dialog, ShowsForThreeSecondsOfRealTimeAndANewTextDoesNotRestartIt) {
  engine::Time::setTimeScale(0);  // the dialog counts real time, like a paused game's
  SdkServices::ShowDialog("暂无广告！");
  DialogMgr* d = DialogMgr::_Instance;
  ASSERT_TRUE(d);
  ASSERT_TRUE(d->dialog);
  EXPECT_TRUE(d->dialog->activeSelf());
  EXPECT_EQ(d->info->text, "暂无广告！");
  stepSeconds(2);
  SdkServices::ShowDialog("视频广告播放成功!奖励已下发");
  EXPECT_EQ(d->info->text, "视频广告播放成功!奖励已下发");
  stepSeconds(0.9);
  EXPECT_TRUE(d->dialog->activeSelf());
  stepSeconds(0.2);
  EXPECT_FALSE(d->dialog->activeSelf());
  EXPECT_FALSE(d->isShow);
}

}  // namespace
}  // namespace test
