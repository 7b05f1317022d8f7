/*
 * Turns the game's ad calls into MyADBase units or plugin codes and remembers the state of each ad
 * id asked for. A unit asks GetAdState before it sends anything; the answer comes from the plugin
 * or, in editor mode, from the downloaded configuration. Reward videos wait in pendingVideos under
 * their placement code until TakePendingVideo hands them out. The banner calls work through static
 * fields of ZentriCallSDK, which hold the position and the refresh interval. These maps and the
 * current units are static, so they outlive a single component until resetStatics clears them.
 */
#include "sdk/my_ads_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "sdk/ad_call_log.h"
#include "sdk/ad_config_download.h"
#include "sdk/ad_state_text.h"
#include "sdk/ads_id.h"
#include "sdk/app_config.h"
#include "sdk/base_ads_shown.h"
#include "sdk/zentri_call_sdk.h"

MyAdsManager* MyAdsManager::Instance = nullptr;
std::shared_ptr<MyADBase> MyAdsManager::m_MyCurrentVideo;
std::shared_ptr<MyADBase> MyAdsManager::m_MyCurrentInsert;
std::map<std::string, std::vector<std::string>> MyAdsManager::m_AdState;
std::map<std::string, std::shared_ptr<MyADBase>> MyAdsManager::pendingVideos;
float MyAdsManager::boxSide = 0;
float MyAdsManager::boxSideDiv = 0;

namespace {

constexpr float kBannerFirstShowSeconds = 60;  // at least this long: show the first one at once
constexpr float kEditorBannerSeconds = 15;

// Delayed shows wait on the timer scheduler, which the bridge ticks every frame.
void ensureBridge() {
  ZentriCallSDK::Get();
}

// Ids are only said to be present or not: they identify the device and the account.
std::string masked(const std::string& id) {
  return id.empty() ? "" : "(已获取)";
}

}  // namespace

void MyAdsManager::awake() {
  // The first component keeps the role; a later one still counts a start and reads the server
  // address for itself.
  if (!Instance) Instance = this;
  reports.TakeStartCount();
  m_adcfUrl = AdConfigDownload::url();
}

void MyAdsManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MyAdsManager::resetStatics() {
  Instance = nullptr;
  m_MyCurrentVideo.reset();
  m_MyCurrentInsert.reset();
  m_AdState.clear();
  pendingVideos.clear();
  boxSide = 0;
  boxSideDiv = 0;
}

// --- ad states -----------------------------------------------------------------------------

std::vector<std::string> MyAdsManager::GetAdState(const std::string& id) {
  // The first answer for an id is kept, even the default stored when no placement was found. In
  // editor mode the configuration therefore has to be applied before an id is first queried.
  if (auto it = m_AdState.find(id); it != m_AdState.end()) return it->second;
  std::vector<std::string> state;
  if (!ZentriCallSDK::bZentriEDITOR) {
    state = ZentriCallSDK::QelCallSDKReturnString(id);
  } else {
    std::optional<int> number = sdk::parseWhole(id);
    const ADItem* item = Instance && number ? Instance->GetAdConfigByID(*number) : nullptr;
    if (item) {
      state = {item->AD, item->TI};
    } else {
      engine::logError("查询的广告ID不存在，返回默认值-----");
      // PC_ShowAd takes "0" in the first field as no ad and stops there.
      state = {"0", "100"};
    }
  }
  // Show and PC_ShowAd read the first field without a size check, so an empty plugin answer must
  // not get through.
  if (state.empty()) state = {"0"};
  m_AdState[id] = state;
  return state;
}

const ADItem* MyAdsManager::GetAdConfigByID(int id) const {
  if (!m_CurAdCfg) return nullptr;
  // The result points into m_CurAdCfg, so use it at once and don't store it: a newly applied
  // configuration replaces the list. Entries whose ID is not a whole number are skipped.
  for (const ADItem& item : m_CurAdCfg->ADList) {
    std::optional<int> itemId = sdk::parseWhole(item.ID);
    if (itemId && *itemId == id) return &item;
  }
  engine::logError(engine::str("未查询到广告，请检查后台配置，广告ID是--------", id));
  return nullptr;
}

void MyAdsManager::InitAdCanvas() {
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  if (h <= 0) return;
  const float r = w / h;
  // The wider the screen, the fewer units make up its height. 1080 by 2400 has ratio 0.45 and
  // gives 2400 / 20 = 120; 1024 by 768 has ratio 1.33 and gives 768 / 10 = 76.8.
  boxSideDiv = r < 0.5f ? 20 : r < 1.3f ? 11 : r < 1.55f ? 10 : r < 1.61f ? 9 : 8;
  boxSide = h / boxSideDiv;
  engine::logError(engine::str("-----------", boxSide));
}

// --- show operations -----------------------------------------------------------------------

void MyAdsManager::ShowInsertAd(MyAdID placement, float delay, std::function<void()> onClose) {
  sdk::recordAdCall("ShowInsertAd " + adCode(placement));
  ensureBridge();
  // Holds the latest interstitial only. A delayed one that gets replaced here lives on in its
  // timer callback and is still requested.
  m_MyCurrentInsert =
      MyADBase::CreatAnAd(adCode(placement), delay, std::move(onClose), MyADType::InsertAd);
  m_MyCurrentInsert->Show();
}

void MyAdsManager::ShowAVideo(MyAdID placement, std::function<void()> reward) {
  const std::string code = adCode(placement);
  sdk::recordAdCall("ShowAVideo " + code);
  ensureBridge();
  std::shared_ptr<MyADBase> unit = MyADBase::CreatAnAd(code, 0, std::move(reward), MyADType::Video);
  // This follows the newest request, while pendingVideos may keep an older one. If a placement is
  // asked for twice before it closes, the second unit is shown but TakePendingVideo returns the
  // first, with the first reward.
  m_MyCurrentVideo = unit;
  // The first request still waiting for its close keeps its reward.
  auto [it, fresh] = pendingVideos.try_emplace(code, unit);
  if (!fresh) engine::log("激励视频 " + code + " 上一次的请求还未关闭，奖励留给上一次的请求");
  // The unit is registered before Show, so a close reported during the request can already find
  // it.
  unit->Show();
  // Without this, an unavailable video would hold the code and shut out the reward of the next
  // request. Erasing by key also copes with an entry that was taken during Show.
  if (fresh && !unit->requested()) pendingVideos.erase(code);
}

void MyAdsManager::ShowInsertVd(MyAdID placement, float delay) {
  sdk::recordAdCall("ShowInsertVd " + adCode(placement));
  ensureBridge();
  // The unit is not stored here: with a delay the timer callback owns it, otherwise it ends with
  // this statement.
  MyADBase::CreatAnAd(adCode(placement), delay, nullptr, MyADType::InsertVd)->Show();
}

std::shared_ptr<MyADBase> MyAdsManager::TakePendingVideo(const std::string& id) {
  auto it = pendingVideos.find(id);
  if (it == pendingVideos.end()) return nullptr;
  // The unit leaves the map before the caller sees it, so a repeated close message for the same
  // request finds nothing and cannot pay twice.
  std::shared_ptr<MyADBase> unit = std::move(it->second);
  pendingVideos.erase(it);
  return unit;
}

// --- banners -------------------------------------------------------------------------------

void MyAdsManager::ShowBanner(BannerType position) {
  sdk::recordAdCall(engine::str("ShowBanner ", static_cast<int>(position)));
  ZentriCallSDK* bridge = ZentriCallSDK::Get();
  ZentriCallSDK::m_BannerState = position;
  if (!ZentriCallSDK::bZentriEDITOR) {
    const std::vector<std::string> state =
        GetAdState(position == BannerType::Top ? ADsID::OpenBannerTop : ADsID::OpenBannerBottom);
    // The second field is the refresh interval in seconds: {"1", "90"} gives 90, while a lone
    // {"1"} takes the retry time.
    std::optional<int> seconds = state.size() > 1 ? sdk::parseWhole(state[1]) : std::nullopt;
    if (!seconds) {
      engine::log("banner 的状态没有可用的刷新时间，按重试时间刷新");
      seconds = static_cast<int>(ZentriCallSDK::kBannerRetrySeconds);
    }
    ZentriCallSDK::updateInterval = static_cast<float>(*seconds);
    engine::log(engine::str("my专属测试log-----------安卓端获取的刷新时间是-----------",
                            ZentriCallSDK::updateInterval));
  } else {
    ZentriCallSDK::updateInterval = kEditorBannerSeconds;
    engine::log(engine::str("my专属测试log-----------电脑端首次给默认刷新时间-----------",
                            ZentriCallSDK::updateInterval));
  }
  ZentriCallSDK::m_BannerOpened = false;
  engine::logError("打开banner");
  // An interval of 90 opens the first banner right here; 30, or the editor's 15, only leaves the
  // fields set. CloseBanner does not reset bFirstOpen, so reopening a banner later does not repeat
  // the immediate show.
  if (ZentriCallSDK::updateInterval >= kBannerFirstShowSeconds && !bFirstOpen) {
    engine::log("my专属测试log-----------刷新间隔大于1分钟先展示一次");
    bFirstOpen = true;
    if (bridge) bridge->OpenBanner();
  }
}

void MyAdsManager::ChangeBannerState() {
  sdk::recordAdCall("ChangeBannerState");
  // The banner is closed before the position flips, and this method opens no new one. A position
  // other than Top or Bottom stays as it is.
  ZentriCallSDK::QelCallSDK(ADsID::CloseBanner);
  if (ZentriCallSDK::m_BannerState == BannerType::Top) {
    ZentriCallSDK::m_BannerState = BannerType::Bottom;
  } else if (ZentriCallSDK::m_BannerState == BannerType::Bottom) {
    ZentriCallSDK::m_BannerState = BannerType::Top;
  }
}

void MyAdsManager::CloseBanner() {
  sdk::recordAdCall("CloseBanner");
  // Go by the assignments, not the name: the flag is true after a close and false after
  // ShowBanner.
  ZentriCallSDK::m_BannerOpened = true;
  ZentriCallSDK::QelCallSDK(ADsID::CloseBanner);
  if (BaseAdsShown::Instance) BaseAdsShown::Instance->HideABanner();
}

// --- other requests ------------------------------------------------------------------------

void MyAdsManager::StartFiftyAdShow() {
  sdk::recordAdCall("StartFiftyAdShow");
  if (ZentriCallSDK* bridge = ZentriCallSDK::Get()) bridge->m_FiftyAd = false;
}

void MyAdsManager::OpenPrivacy() {
  sdk::recordAdCall("OpenPrivacy");
  ZentriCallSDK::QelCallSDK(SdkCodes::OpenPrivacy);
}

void MyAdsManager::CloseNativeAd() {
  sdk::recordAdCall("CloseNativeAd");
  ZentriCallSDK::QelCallSDK(SdkCodes::CloseNative);
}

void MyAdsManager::InitAPPConfig(const std::string&, const std::string&, int logoHeight,
                                 int logoWidth, PictureArrived onLogo,
                                 PictureArrived onAgePicture) {
  // The first two arguments are ignored; the ids come from the plugin's settings. If that text is
  // empty or unreadable, the old ids stay and neither callback is passed on.
  const std::string text = ZentriCallSDK::QelCallIOSBackAppIdCpId();
  if (!text.empty()) {
    if (std::optional<AppConfig> config = readAppConfig(text)) {
      m_AppID = config->APPID;
      m_CPID = config->CPID;
      m_OAID = config->OAID;
      SdkServices::StartChannelInfo(*config, logoHeight, logoWidth, std::move(onLogo),
                                    std::move(onAgePicture));
    } else {
      engine::logError("渠道配置不是 JSON，保留原来的设置");
    }
  }
  engine::log("my专属测试log------AppID--" + masked(m_AppID) + "----CPID--" + masked(m_CPID) +
              "----OAID--" + masked(m_OAID));
}

void MyAdsManager::update() {
  RepeatReportData();
}

void MyAdsManager::RepeatReportData() {
  reports.RepeatReportData(engine::Time::unscaledDeltaTime());
}
