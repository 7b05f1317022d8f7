// What the plugin may send wrong: each mistake logs a line and changes nothing.
#include "platform/core/time.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/log_capture.h"

namespace test {
namespace {

class BadInput : public SdkTest {
 protected:
  BadInput() {
    installPlugin();
    // With automatic answers off, each state answer is sent by the test itself, which can then
    // make it malformed.
    plugin->answerQueries = false;
    bridge();
  }
};

TEST_F(BadInput, MalformedStateAnswersChangeNothing) {
  const char* answers[] = {
      "not json",
      "[1,2,3]",
      R"({"state":"1","timeInterval":"20"})",              // no id
      R"({"id":"104","timeInterval":"20"})",               // no state
      R"({"id":"104","state":"1","timeInterval":"abc"})",  // not a number
      R"({"id":"104","state":"1"})",                       // no interval
      R"({"id":"104","state":"1","timeInterval":"nan"})",
  };
  for (const char* json : answers) {
    // 45 appears in none of the answers, so a write from a half-read one would show.
    ZentriCallSDK::updateInterval = 45;
    ZentriCallSDK::SendQueryStateID("104",
                                    [this](const MySDKCLL::Data& d) { bridge()->BannerTop(d); });
    // Drops what asking produced, so requests() holds only what the answer set off.
    plugin->clearCalls();
    LogCapture logs;
    FakePlugin::sendState(json);
    e.step();
    EXPECT_FALSE(logs.lines.empty()) << json;
    EXPECT_TRUE(plugin->requests().empty()) << json;
    EXPECT_EQ(ZentriCallSDK::updateInterval, 45) << json;
    // A rejected answer may leave the listener waiting; clearing the list lets the next case start
    // with only its own.
    ZentriCallSDK::listEvent.clear();
  }
}

TEST_F(BadInput, MalformedPeriodicAnswersKeepTheInterval) {
  for (const char* json : {R"({"id":"106","state":"1","timeInterval":"soon"})",
                           R"({"id":"106","timeInterval":"20"})"}) {
    bridge()->waiteTime = 35;
    plugin->clearCalls();
    // Calls the handler directly. Decoding lets a bad interval and a missing state through, so it
    // is Fifty that has to refuse them, before it changes waiteTime or shows an ad.
    bridge()->Fifty(*MySDKCLL::decodeData(json));
    EXPECT_EQ(bridge()->waiteTime, 35) << json;
    EXPECT_TRUE(plugin->requests().empty()) << json;
  }
}

TEST_F(BadInput, AnswerForAnIdNobodyAskedForIsAnError) {
  LogCapture logs;
  FakePlugin::sendState(FakePlugin::stateJson("999", "1", "5"));
  e.step();
  EXPECT_TRUE(logs.contains("异步查询状态 出错"));
  EXPECT_EQ(logs.errors, 1);
}

TEST_F(BadInput, MessagesWithUnknownIdsOrTooFewFieldsDoNothing) {
  int closes = 0;
  ads()->ShowInsertAd(121, 0, [&] { ++closes; });
  // An action is waiting for 121, so these are near misses: "12" and "1211" would match if ids
  // were compared by prefix, and "|121" has an empty id in front.
  for (const char* text : {"", "|121", "12", "1211", "abc|def"}) FakePlugin::sendCallQel(text);
  // The periodic messages need three filled fields, the right id and a known last number; "106__1"
  // has an empty middle and "106_203_9" an unknown ending.
  for (const char* text : {"", "106", "106_203", "106__1", "107_203_1", "106_203_9"}) {
    FakePlugin::sendCallQelNew(text);
  }
  e.step();
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(bridge()->m_FiftyAd);
  EXPECT_FALSE(bridge()->isInitSucced);
}

TEST_F(BadInput, PlaybackRestoresTheTimeScaleTheGameHad) {
  struct Case {
    float before;
  };
  for (float before : {1.0f, 0.0f, 0.5f}) {
    engine::Time::setTimeScale(before);
    FakePlugin::sendCallQelNew("106_203_1");
    // If the repeat saved the scale again, it would store the 0 set by the first start, and a game
    // running at 0.5 would stay frozen after the ad.
    FakePlugin::sendCallQelNew("106_203_1");  // a repeated start keeps the saved scale
    e.step();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    FakePlugin::sendCallQelNew("106_203_2");
    e.step();
    EXPECT_EQ(engine::Time::timeScale(), before) << before;
    EXPECT_FALSE(bridge()->m_FiftyAd);
    EXPECT_FLOAT_EQ(bridge()->fiftyTime, 0.02f);
  }
  // A finish without a start leaves the scale alone.
  engine::Time::setTimeScale(0);
  // Nothing was saved here, so restoring would put back a leftover value and wake a game that had
  // paused itself.
  FakePlugin::sendCallQelNew("106_203_3");
  e.step();
  EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(BadInput, ShowBannerWithoutAnIntervalRetriesLater) {
  for (const char* state : {"1", "1,x", "1,2.5"}) {
    plugin->states["126"] = state;
    // States are cached per id, so without this the later cases would be judged by the first
    // answer, "1".
    MyAdsManager::m_AdState.clear();
    // 7 is a marker that has to be overwritten. "1" has no interval, "x" is no number and "2.5" is
    // not a whole one, so all three fall back to the retry time.
    ZentriCallSDK::updateInterval = 7;
    ads()->ShowBanner(BannerType::Bottom);
    EXPECT_EQ(ZentriCallSDK::updateInterval, ZentriCallSDK::kBannerRetrySeconds) << state;
  }
}

}  // namespace
}  // namespace test
