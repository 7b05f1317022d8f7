/*
 * Carries the game's requests to the plugin class as text codes, and turns the plugin's text
 * messages into reward, start-up and game-time changes. Requests leave through static functions
 * that need no bridge object; answers come back on the object, where ThreadGetState hands state
 * answers to the callbacks waiting in listEvent. The start runs from InitSDK to a stored
 * continuation, which waits until a plugin message reaches answerStart. After that update drives
 * the banner refresh, the periodic interstitial and the SDK timers each frame. The static state
 * outlives any one bridge, so a fresh run in the same process needs resetStatics first.
 */
#include "sdk/zentri_call_sdk.h"

#include <cmath>

#include "platform/bridge/plugin_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "sdk/ad_state_text.h"
#include "sdk/ads_id.h"
#include "sdk/base_ads_shown.h"
#include "sdk/my_ads_manager.h"
#include "sdk/player_prefs_ids.h"
#include "sdk/timer_scheduler.h"

#ifndef FPS_SDK_CPID
// The guard lets a build supply its own value. It must be quoted text with no quote or backslash
// inside, because defaultChannelSettings joins it into JSON without escaping.
#define FPS_SDK_CPID "10001"
#endif
#ifndef FPS_SDK_APPID
#define FPS_SDK_APPID "20001"
#endif
#ifndef FPS_SDK_OAID
#define FPS_SDK_OAID "0000000000000000"
#endif

ZentriCallSDK* ZentriCallSDK::Instance = nullptr;
std::shared_ptr<engine::PluginClass> ZentriCallSDK::QelPlugin;
bool ZentriCallSDK::bZentriEDITOR = false;
BannerType ZentriCallSDK::m_BannerState = BannerType::Top;
bool ZentriCallSDK::m_BannerOpened = true;
float ZentriCallSDK::updateInterval = 0;
std::string ZentriCallSDK::str_902;
std::map<std::string, GetStateFunc> ZentriCallSDK::listEvent;

namespace {

constexpr const char* kNoPluginLine = "not find java classcom.velquin.sdk.QelPlugin";
constexpr std::uint32_t kFirstRunDelayMs = 120000;

// A function-local static is constructed on first use, so SetFactory also works when called during
// another file's static initialization.
ZentriCallSDK::Factory& factory() {
  static ZentriCallSDK::Factory f;
  return f;
}

// The plugin class, looked up until it is found and then kept for the process.
engine::PluginClass* plugin() {
  if (!ZentriCallSDK::QelPlugin) {
    ZentriCallSDK::QelPlugin = engine::PluginRegistry::find(ZentriCallSDK::kPluginClassName);
  }
  // Borrowed: QelPlugin keeps the ownership, so the pointer must not be held across resetStatics.
  return ZentriCallSDK::QelPlugin.get();
}

// Both plugin slots default to "strNull"; only one or two arguments fill them.
std::vector<std::string> packArguments(const std::string& code,
                                       const std::vector<std::string>& args) {
  // Code "103" with no arguments becomes {"103", "strNull", "strNull"}; with one argument only the
  // last slot keeps the default.
  std::vector<std::string> packed{code, "strNull", "strNull"};
  if (args.size() == 2) {
    packed[1] = args[0];
    packed[2] = args[1];
  } else if (args.size() == 1) {
    packed[1] = args[0];
  }
  return packed;
}

std::string defaultChannelSettings() {
  return std::string("{\"CPID\":\"") + FPS_SDK_CPID + "\",\"APPID\":\"" + FPS_SDK_APPID +
         "\",\"OAID\":\"" + FPS_SDK_OAID + "\"}";
}

// A state answer for the bridge of the moment: the query may outlive the object that asked.
GetStateFunc answerTo(void (ZentriCallSDK::*handler)(const MySDKCLL::Data&)) {
  // Only the member pointer is captured, never a bridge. An answer that arrives while no bridge
  // exists is dropped.
  return [handler](const MySDKCLL::Data& d) {
    if (ZentriCallSDK::Instance) (ZentriCallSDK::Instance->*handler)(d);
  };
}

// Unscaled time keeps the ad timers counting while the time scale is 0, as it is in a pause or
// during an interstitial.
float deltaUnscaled() {
  return engine::Time::unscaledDeltaTime();
}

}  // namespace

// Can return null, when no engine runs or the factory declines, so callers have to check the
// result.
ZentriCallSDK* ZentriCallSDK::Get() {
  if (Instance) return Instance;
  engine::GameObject* go = engine::createObject(kObjectName);
  if (!go) {
    engine::log("ZentriCallSDK: no engine runs, the bridge can't be created");
    return nullptr;
  }
  ZentriCallSDK* bridge = factory() ? factory()(*go) : go->addComponent<ZentriCallSDK>();
  if (!bridge) {
    engine::log("ZentriCallSDK: the factory made no bridge");
    // Otherwise each failed attempt would leave another empty object under the name the plugin
    // sends its messages to.
    engine::destroy(go);
    return nullptr;
  }
  // awake registers the bridge too; assigning here makes Instance valid whether or not awake has
  // run by now.
  Instance = bridge;
  return Instance;
}

void ZentriCallSDK::SetFactory(Factory f) {
  factory() = std::move(f);
}

void ZentriCallSDK::awake() {
  // The first bridge wins: a second one, for example placed in a scene, does not take over the
  // registration.
  if (!Instance) Instance = this;
  engine::dontDestroyOnLoad(&gameObject());
}

void ZentriCallSDK::onDestroy() {
  // Only the registered bridge clears the pointer, so destroying a duplicate leaves the working
  // one reachable.
  if (Instance == this) Instance = nullptr;
}

// Forgets the bridge without destroying its object, and drops pending queries without calling them
// back. The factory goes as well, so a game with its own bridge kind must set it again.
void ZentriCallSDK::resetStatics() {
  Instance = nullptr;
  QelPlugin.reset();
  bZentriEDITOR = false;
  m_BannerState = BannerType::Top;
  m_BannerOpened = true;
  updateInterval = 0;
  str_902.clear();
  listEvent.clear();
  factory() = nullptr;
}

// --- calls to the plugin -------------------------------------------------------------------

void ZentriCallSDK::QelCallSDK(const std::string& code, const std::vector<std::string>& args) {
  engine::log(code + "   检查");
  // Set before the plugin lookup, so the flag rises even when no plugin is there to receive the
  // request.
  if (code == "113" && Instance) Instance->loadingDoing = true;
  std::string line = code + "--------------my--------:";
  for (const std::string& a : args) line += a + ",";
  engine::log(line);
  engine::PluginClass* p = plugin();
  if (!p) {
    engine::log(kNoPluginLine);
    return;
  }
  if (!p->callStatic("QelCallIOS", packArguments(code, args)).ok) engine::log("not find func");
}

std::vector<std::string> ZentriCallSDK::QelCallSDKReturnString(
    const std::string& code, const std::vector<std::string>& args) {
  engine::log("abc + 查询 " + code);
  engine::PluginClass* p = plugin();
  if (!p) {
    engine::log(kNoPluginLine);
    return {"0"};
  }
  engine::PluginResult r = p->callStatic("QelCallIOSBackString", packArguments(code, args));
  if (!r.ok) {
    engine::log("not find func");
    // One "0" field rather than an empty list, so a caller can read the first field even after a
    // failure.
    return {"0"};
  }
  return sdk::splitFields(r.text, ',');
}

void ZentriCallSDK::SendQueryStateID(const std::string& id, GetStateFunc callback) {
  // Stored before the plugin is called, so an answer given during that call would already find its
  // callback. A second query for the same id replaces the first callback. If the call fails, the
  // entry stays until the id is queried again or answered.
  listEvent[id] = std::move(callback);
  engine::PluginClass* p = plugin();
  if (!p) {
    engine::log(kNoPluginLine);
    return;
  }
  if (!p->callStatic("getAndRe", {id, "", ""}).ok) engine::log("发送查询状态id 出错");
}

void ZentriCallSDK::QelCallSDKGameProgress(const std::string& line, const std::string& a1,
                                           const std::string& a2, const std::string& a3,
                                           const std::string& a4) {
  engine::log("游戏端进行数据上报：" + line);
  engine::PluginClass* p = plugin();
  if (!p) {
    engine::log(kNoPluginLine);
    return;
  }
  // The five texts go out unpacked: an omitted one arrives as an empty string, not as "strNull".
  if (!p->callStatic("getGameProgress", {line, a1, a2, a3, a4}).ok) engine::log("not find func");
}

std::string ZentriCallSDK::QelCallIOSBackAppIdCpId() {
  engine::PluginClass* p = plugin();
  if (!p) {
    engine::logError(kNoPluginLine);
    return defaultChannelSettings();
  }
  engine::PluginResult r = p->callStatic("QelCallIOSBackAppIdCpId", {});
  if (!r.ok) {
    engine::logError(r.error);
    return defaultChannelSettings();
  }
  return r.text;
}

std::vector<std::string> ZentriCallSDK::QelCallIOSBackAppIdCpIdArray() {
  engine::PluginClass* p = plugin();
  if (!p) {
    engine::logError(kNoPluginLine);
    return {};
  }
  engine::PluginResult r = p->callStatic("QelCallIOSBackAppIdCpIdArray", {});
  if (!r.ok) {
    engine::logError(r.error);
    // Failure gives an empty list here, unlike QelCallSDKReturnString, so check the size before
    // indexing.
    return {};
  }
  return r.texts;
}

bool ZentriCallSDK::RequestNativeAd(MyAdID placement, const PosJson& position,
                                    const ButtonPosJson* infoButton) {
  const std::string code = adCode(placement);
  // The state is asked first, and a refusal sends nothing to the plugin; the caller learns of it
  // only through the false result.
  if (!sdk::isNativeShowState(MyAdsManager::GetAdState(code)[0])) return false;
  if (infoButton) {
    QelCallSDK(code, {position.ToJson(), infoButton->ToJson()});
  } else {
    QelCallSDK(code, {position.ToJson()});
  }
  return true;
}

// --- start handshake -----------------------------------------------------------------------

void ZentriCallSDK::InitSDK() {
  engine::logError("---------InitSDK");
  StartAndroidInit();
}

void ZentriCallSDK::StartAndroidInit() {
  // InitAndroid below keeps this lambda in a member of the same object, so the captured pointer
  // does not outlive the bridge.
  InitAndroid([this] { InitSucced(); });
}

void ZentriCallSDK::InitAndroid(std::function<void()> continuation) {
  engine::logError("----------------!!!!!!!!!!");
  // Stored before the request goes out, so that a quick answer finds the continuation in place.
  InitAndroidAction = std::move(continuation);
  QelCallSDK(ADsID::initAndroid);
}

// Runs after a failed start as well: the flag changes only the log, and the game starts either
// way.
void ZentriCallSDK::InitSucced() {
  engine::log(engine::str("初始化完成>>>>>>>>>>>>>", isInitSucced));
  if (isInitSucced) engine::log("初始化安卓成功");
  StartGame();
  QelCallSDK("500");
}

void ZentriCallSDK::StartGame() {
  engine::log("跳转场景");
  startProtection = true;
}

// The flag is set first because InitSucced reads it, and the splash is requested before the
// continuation, which puts its code ahead of "500". The continuation is not cleared, so a repeated
// start answer runs it again; the X key in update relies on that.
void ZentriCallSDK::answerStart(bool started) {
  isInitSucced = started;
  KaiPing();
  // A copy: the continuation may start a new handshake and replace the stored one.
  std::function<void()> next = InitAndroidAction;
  if (started) {
    if (next) next();
    engine::log("开屏801");
    // Read after the continuation has run, and only on a good start; a failed one leaves the
    // former value.
    str_902 = MyAdsManager::GetAdState("902")[0];
  } else {
    engine::log("开屏802");
    if (next) next();
  }
}

void ZentriCallSDK::KaiPing() {
  if (sdk::isShowState(MyAdsManager::GetAdState(ADsID::KaiPing)[0])) QelCallSDK(ADsID::KaiPing);
}

void ZentriCallSDK::InformationBoard() {
  if (sdk::isShowState(MyAdsManager::GetAdState(ADsID::InformationBoard)[0])) {
    QelCallSDK(ADsID::InformationBoard);
  }
}

// --- the plugin's messages -----------------------------------------------------------------

void ZentriCallSDK::SDKCallQel(const std::string& text) {
  engine::log("ABCDE  收到消息：" + text);
  if (text.empty()) return;
  // The id is the part before the bar: "51|1" gives "51".
  const std::string id = sdk::firstField(text, '|');
  if (std::shared_ptr<MyADBase> video = MyAdsManager::TakePendingVideo(id)) {
    engine::log("--------激励视频道具下发");
    video->Close();
  } else if (MyAdsManager::m_MyCurrentVideo && MyAdsManager::m_MyCurrentVideo->m_AdID == id) {
    // The plugin repeated itself: the reward of that request has been given already.
    engine::log("激励视频 " + id + " 的奖励已发放，重复的消息不再发放");
  }
  // Checked independently of the video branch. The local shared_ptr keeps the ad alive through
  // Close, even if the current interstitial is replaced meanwhile.
  if (std::shared_ptr<MyADBase> insert = MyAdsManager::m_MyCurrentInsert;
      insert && insert->m_AdID == id) {
    engine::log("插屏广告关闭");
    insert->Close();
  }
  if (id == "150" || id == "151" || id == "152" || id == "153") return;
  if (id == SdkCodes::StartOk) answerStart(true);
  if (id == SdkCodes::StartFailed) answerStart(false);
}

void ZentriCallSDK::SDKCallQelNew(const std::string& text) {
  engine::log("ABCDE  收到消息：" + text);
  if (text.empty()) return;
  const std::vector<std::string> fields = sdk::splitFields(text, '_');
  engine::log("SDKCallQel.strs[0]:" + fields[0]);
  if (fields.size() < 3) {
    engine::log("播放状态消息字段不足，忽略：" + text);
    return;
  }
  // Only the periodic interstitial's playback messages may touch game time; those of other ads end
  // here.
  if (fields[0] != ADsID::InsertAD_01 || fields[1] != "203") return;
  // With the game at 0.5, the first "1" saves 0.5 and sets 0, a second "1" still keeps 0.5, and
  // "2" or "3" brings 0.5 back.
  if (fields[2] == "1") {
    // A repeated "started" must not overwrite the scale the game had with our own 0.
    if (!timeStoppedByAd_) {
      timeScaleBeforeAd_ = engine::Time::timeScale();
      timeStoppedByAd_ = true;
    }
    engine::Time::setTimeScale(0);
  } else if (fields[2] == "2" || fields[2] == "3") {
    // Back to the scale the game had: a pause panel opened before the ad stays paused.
    if (timeStoppedByAd_) engine::Time::setTimeScale(timeScaleBeforeAd_);
    timeStoppedByAd_ = false;
    // Lets update count again, from zero, so the next interval starts when the ad ends. This
    // happens even if no "1" came before.
    m_FiftyAd = false;
    fiftyTime = 0;
  }
}

void ZentriCallSDK::ThreadGetState(const std::string& json) {
  std::string why;
  std::optional<MySDKCLL::Data> data = MySDKCLL::decodeData(json, &why);
  if (!data) {
    engine::logError("异步查询状态 出错：" + why);
    return;
  }
  // Recorded before the lookup, so an answer nobody waits for still shows up here.
  dataMessage = *data;
  auto it = listEvent.find(data->id);
  if (it == listEvent.end()) {
    engine::logError("异步查询状态 出错");
    return;
  }
  // Taken out before the call, so a callback that asks again keeps its new query.
  GetStateFunc callback = std::move(it->second);
  listEvent.erase(it);
  if (callback) callback(*data);
}

// --- banner refresh ------------------------------------------------------------------------

void ZentriCallSDK::TimeManager() {
  bannerTimer += deltaUnscaled();
  // An interval of 0 or less (or none yet) waits the retry time instead of asking every frame.
  const float interval = updateInterval > 0 ? updateInterval : kBannerRetrySeconds;
  if (bannerTimer >= interval) OpenBanner();
}

void ZentriCallSDK::OpenBanner() {
  // Reset before the early return: while banners are off the count restarts instead of growing,
  // and a query still waiting for its answer is not repeated on the next frame.
  bannerTimer = 0;
  if (m_BannerOpened) return;
  if (bZentriEDITOR) {
    if (BaseAdsShown::Instance) BaseAdsShown::Instance->ShowABanner();
    MyAdsManager* manager = MyAdsManager::Instance;
    if (manager && manager->m_CurAdCfg) {
      // Both shares entry 126 with Bottom. A missing entry or a TI that is no number falls back to
      // the retry time.
      const ADItem* item = manager->GetAdConfigByID(m_BannerState == BannerType::Top ? 104 : 126);
      std::optional<float> ti = item ? sdk::parseDecimal(item->TI) : std::nullopt;
      updateInterval = ti ? *ti : kBannerRetrySeconds;
    }
    return;
  }
  switch (m_BannerState) {
    case BannerType::Top:
      SendQueryStateID(ADsID::OpenBannerTop, answerTo(&ZentriCallSDK::BannerTop));
      break;
    case BannerType::Bottom:
      SendQueryStateID(ADsID::OpenBannerBottom, answerTo(&ZentriCallSDK::BannerBottom));
      break;
    // The two queries use different ids, so neither replaces the other's callback. Both answers
    // write the one updateInterval, and the later one decides.
    case BannerType::Both:
      SendQueryStateID(ADsID::OpenBannerBottom, answerTo(&ZentriCallSDK::BannerBottom));
      SendQueryStateID(ADsID::OpenBannerTop, answerTo(&ZentriCallSDK::BannerTop));
      break;
  }
}

void ZentriCallSDK::BannerTop(const MySDKCLL::Data& data) {
  bannerAnswer(data, ADsID::OpenBannerTop);
}

void ZentriCallSDK::BannerBottom(const MySDKCLL::Data& data) {
  bannerAnswer(data, ADsID::OpenBannerBottom);
}

void ZentriCallSDK::bannerAnswer(const MySDKCLL::Data& data, const char* code) {
  if (!data.hasState) {
    engine::log(std::string("banner ") + code + " 的状态回答没有 state，忽略");
    return;
  }
  if (sdk::isShowState(data.state)) {
    // Parsed before the request, so an unreadable time means no banner is requested and the old
    // interval stays. A show state with "45" requests the banner and sets 45 seconds; a refusal
    // sets 30.
    std::optional<float> seconds = sdk::parseDecimal(data.timeInterval);
    if (!seconds) {
      engine::log(std::string("banner ") + code + " 的刷新时间不是数字，忽略：" +
                  data.timeInterval);
      return;
    }
    QelCallSDK(code);
    updateInterval = *seconds;
    engine::logError("My专属测试log---------收到后台配置时间为--" + data.timeInterval);
  } else {
    updateInterval = kBannerRetrySeconds;
  }
  engine::logError(engine::str("My专属测试log---------当前banner刷新时间为--", updateInterval));
}

// --- periodic interstitial -----------------------------------------------------------------

void ZentriCallSDK::StartFifty() {
  fiftyTime += deltaUnscaled();
  if (fiftyTime < waiteTime) return;
  SendQueryStateID(ADsID::InsertAD_01, answerTo(&ZentriCallSDK::Fifty));
  // Cleared whatever the answer will be, so a refusal costs a full interval. The overshoot is
  // dropped too: 50.3 seconds against 50 restarts at 0, not 0.3.
  fiftyTime = 0;
  engine::log("50s显示一次广告");
}

void ZentriCallSDK::Fifty(const MySDKCLL::Data& data) {
  engine::log("50秒状态" + data.state);
  if (!data.hasState) {
    engine::log("50秒插屏的状态回答没有 state，忽略");
    return;
  }
  if (!sdk::isShowState(data.state)) return;
  std::optional<float> seconds = sdk::parseDecimal(data.timeInterval);
  if (!seconds) {
    engine::log("50秒插屏的间隔不是数字，忽略：" + data.timeInterval);
    return;
  }
  engine::log("请求掉用50s插屏");
  // "35" gives 35 seconds and "0" gives 50. A wait of 0 would make StartFifty send a query on
  // every frame.
  waiteTime = *seconds > 0 ? *seconds : kFiftySeconds;
  QelCallSDK(ADsID::InsertAD_01);
}

// --- first-run delay -----------------------------------------------------------------------

void ZentriCallSDK::StartADsTimer() {
  if (engine::PlayerPrefs::getInt(PlayerPrefsIDS::CheckFirstInGame, 0) != 0) return;
  engine::log("第一次打开游戏，2分钟之后再开广告");
  // The callback goes through Instance because the timer may fire after this bridge has gone. The
  // delay is 120000 ms, two minutes.
  DelayADsTimer = TimerScheduler::AddTimer(kFirstRunDelayMs, 0, [] {
    if (Instance) Instance->DelayToOpenADs();
  });
}

void ZentriCallSDK::DelayToOpenADs() {
  // The plugin can also call this by message, while the timer is still pending; removing it
  // prevents a second run.
  TimerScheduler::RemoveTimer(DelayADsTimer);
  // Written only once the delay is over, so a player who quits after one minute waits the full two
  // at the next start.
  engine::PlayerPrefs::setInt(PlayerPrefsIDS::CheckFirstInGame, 1);
  engine::log("2分钟到了开启广告");
}

// --- native ads: the game lays them out ----------------------------------------------------

void ZentriCallSDK::ShowNativeAd(MyAdID, engine::GameObject*, engine::GameObject*,
                                 const std::string&, bool, float, float, bool) {}

void ZentriCallSDK::UiPosToScreenPos(engine::GameObject*) {}

float ZentriCallSDK::CalculateNativeAdjustor(float, float) {
  return 1;
}

// --- per frame -----------------------------------------------------------------------------

void ZentriCallSDK::update() {
  // Replaying the start answer is a development shortcut; a player's X key does nothing.
  if (bZentriEDITOR && engine::Input::getKeyDown("x")) SDKCallQel("801|0");
  TimeManager();
  // While m_FiftyAd is true the count stands still, and that is how a new bridge begins.
  if (!m_FiftyAd) StartFifty();
  TimerScheduler::Tick();
}
