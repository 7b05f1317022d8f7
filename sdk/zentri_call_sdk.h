// The bridge to the phone's ad and channel plugin: requests, queries, the plugin's messages,
// the banner refresh, the periodic interstitial and the SDK timer tick.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "sdk/banner_type.h"
#include "sdk/my_ad_id.h"
#include "sdk/pos_json.h"
#include "sdk/sdk_data.h"

namespace engine {
class PluginClass;
}

// One per process, on a scene object named "ZentriCallSDK" that survives scene loads: the
// plugin addresses its messages ("SDKCallQel", "SDKCallQelNew", "ThreadGetState") to that name.
class ZentriCallSDK : public engine::Component {
 public:
  static constexpr const char* kObjectName = "ZentriCallSDK";
  static constexpr const char* kPluginClassName = "com.velquin.sdk.QelPlugin";
  static constexpr float kBannerRetrySeconds = 30;  // refresh after a refusal, or a bad interval
  static constexpr float kFiftySeconds = 50;

  static ZentriCallSDK* Instance;
  static std::shared_ptr<engine::PluginClass> QelPlugin;  // found on first use, then kept
  static bool bZentriEDITOR;  // development mode: on-screen mock, states from the configuration
  static BannerType m_BannerState;
  static bool m_BannerOpened;   // true: banners off (the refresh does nothing)
  static float updateInterval;  // seconds between banner refreshes; <= 0 waits the retry time
  static std::string str_902;   // first field of the state of "902" after a good start
  static std::map<std::string, GetStateFunc> listEvent;  // pending state queries by id

  bool isInitSucced = false;
  std::function<void()> InitAndroidAction;  // run once the plugin answered the start request
  bool loadingDoing = false;                // a "113" request was sent
  bool startProtection = false;
  float bannerTimer = 0;            // unscaled seconds since the last banner refresh
  float waiteTime = kFiftySeconds;  // seconds between periodic interstitials (always > 0)
  float fiftyTime = 0;              // unscaled seconds counted towards waiteTime
  bool m_FiftyAd = true;            // true: the periodic interstitial is stopped
  std::uint32_t DelayADsTimer = 0;
  MySDKCLL::Data dataMessage;  // the last decoded state answer
  std::array<engine::Vec3, 4> corners{};
  std::array<engine::Vec2, 2> cornersUI{};
  std::string companyName;

  // The bridge, created on first access by the factory (the game sets one for its own kind).
  static ZentriCallSDK* Get();
  using Factory = std::function<ZentriCallSDK*(engine::GameObject&)>;
  static void SetFactory(Factory factory);

  // Fire-and-forget request: a code and at most two text arguments.
  static void QelCallSDK(const std::string& code, const std::vector<std::string>& args = {});
  // Synchronous query: the answer's ","-separated fields; {"0"} when the plugin can't answer.
  static std::vector<std::string> QelCallSDKReturnString(const std::string& code,
                                                         const std::vector<std::string>& args = {});
  // Asynchronous state query; the callback gets the answer's record, at most one per id.
  static void SendQueryStateID(const std::string& id, GetStateFunc callback);
  static void QelCallSDKGameProgress(const std::string& line, const std::string& a1 = {},
                                     const std::string& a2 = {}, const std::string& a3 = {},
                                     const std::string& a4 = {});
  // The plugin's channel settings JSON, or the build's defaults when the plugin can't answer.
  static std::string QelCallIOSBackAppIdCpId();
  static std::vector<std::string> QelCallIOSBackAppIdCpIdArray();
  // Sends a native ad's request with its placement JSON (and the info button's) when the
  // placement's state is "1"; true when it was sent.
  static bool RequestNativeAd(MyAdID placement, const PosJson& position,
                              const ButtonPosJson* infoButton = nullptr);

  // The start handshake: "800", the answer "801"/"802", the splash, the continuation, "500".
  virtual void StartAndroidInit();
  virtual void InitSucced();
  virtual void InitSDK();
  virtual void InitAndroid(std::function<void()> continuation);
  // The game places native ads; the bridge itself has no layout.
  virtual void ShowNativeAd(MyAdID placement, engine::GameObject* icon,
                            engine::GameObject* infoButton, const std::string& sceneName,
                            bool showInfoButton, float alpha, float buttonAlpha,
                            bool scaleInfoButton);
  virtual void UiPosToScreenPos(engine::GameObject* icon);
  virtual float CalculateNativeAdjustor(float targetWidth, float targetHeight);
  // The plugin's messages.
  virtual void SDKCallQelNew(const std::string& text);
  virtual void SDKCallQel(const std::string& text);
  void ThreadGetState(const std::string& json);

  void update() override;
  void awake() override;
  void onDestroy() override;

  void StartGame();
  void KaiPing();
  void InformationBoard();
  void OpenBanner();
  void TimeManager();
  void BannerTop(const MySDKCLL::Data& data);
  void BannerBottom(const MySDKCLL::Data& data);
  void StartFifty();
  void Fifty(const MySDKCLL::Data& data);
  void StartADsTimer();
  void DelayToOpenADs();
  void GetCompanyName(const std::string& name) { companyName = name; }

  // Whether the playback message has stopped game time, and the scale it will restore.
  bool timeStoppedByAd() const { return timeStoppedByAd_; }

  static void resetStatics();

  template <class T>
  static void describe(engine::Methods<T>& m) {
    m.message("SDKCallQel", &ZentriCallSDK::SDKCallQel);
    m.message("SDKCallQelNew", &ZentriCallSDK::SDKCallQelNew);
    m.message("ThreadGetState", &ZentriCallSDK::ThreadGetState);
    m.message("StartGame", &ZentriCallSDK::StartGame);
    m.message("DelayToOpenADs", &ZentriCallSDK::DelayToOpenADs);
  }

 private:
  void bannerAnswer(const MySDKCLL::Data& data, const char* code);
  void answerStart(bool started);

  float timeScaleBeforeAd_ = 1;
  bool timeStoppedByAd_ = false;
};
