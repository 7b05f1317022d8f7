// The game's one entry point for ads: ad states with a cache, ad units for interstitials and
// videos, banner switching, the periodic interstitial, channel settings, the configuration.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "sdk/ad_config.h"
#include "sdk/banner_type.h"
#include "sdk/my_ad_base.h"
#include "sdk/my_ad_id.h"
#include "sdk/sdk_services.h"
#include "sdk/usage_reports.h"

namespace engine::net {
struct HttpResponse;
}

class MyAdsManager : public engine::Component {
 public:
  static MyAdsManager* Instance;
  static std::shared_ptr<MyADBase> m_MyCurrentVideo;   // the latest reward video asked for
  static std::shared_ptr<MyADBase> m_MyCurrentInsert;  // the latest interstitial asked for
  static std::map<std::string, std::vector<std::string>> m_AdState;  // filled once per id
  static float boxSide, boxSideDiv;  // the mock's layout unit; 0 until InitAdCanvas

  std::string m_AppID, m_CPID, m_OAID;  // from the plugin's channel settings
  std::optional<AdConfig> m_CurAdCfg;   // the downloaded configuration, if any
  std::string m_adcfUrl;                // the configuration server; empty: no download
  bool bFirstOpen = false;
  UsageReports reports;  // m_IntoGameTimes, m_EventStep, m_TimerStep, ... of this run

  virtual void ShowInsertAd(MyAdID placement, float delay, std::function<void()> onClose);
  virtual void ShowAVideo(MyAdID placement, std::function<void()> reward);
  virtual void ShowInsertVd(MyAdID placement, float delay);
  virtual void ShowBanner(BannerType position);
  virtual void ChangeBannerState();
  virtual void CloseBanner();
  virtual void StartFiftyAdShow();
  virtual void OpenPrivacy();
  virtual void CloseNativeAd();
  virtual void InitAPPConfig(const std::string& appId, const std::string& channelId, int logoHeight,
                             int logoWidth, PictureArrived onLogo, PictureArrived onAgePicture);
  void update() override;  // the timed usage reports
  void awake() override;
  void onApplicationFocus(bool focused) override { reports.OnFocus(focused); }
  void onDestroy() override;

  // The state of an ad id: field 1 availability, field 2 interval. Never empty.
  static std::vector<std::string> GetAdState(const std::string& id);
  // The first configured placement with that id, or null.
  const ADItem* GetAdConfigByID(int id) const;
  void InitAdCanvas();

  // The usage reports (the game starts the timed ones after its start handshake).
  void ReportData(const std::string& key) { reports.ReportData(key); }
  void StartRepeatReportData() { reports.StartRepeatReportData(); }
  void RepeatReportData();

  // Builds and encodes the request and starts PostAdUrl; returns at once.
  void InitAdConfig();
  // POSTs the encoded request to m_adcfUrl and, on the main thread, applies the answer.
  engine::Routine PostAdUrl(std::string encodedRequest);
  // The status-200 rule, decoding, trimming and reading; anything wrong logs its line and
  // keeps the configuration there was.
  void ApplyAdConfigAnswer(const engine::net::HttpResponse& answer);
  // The ids of the plugin's channel settings without starting the channel information.
  void TakeChannelIds();

  // The reward video waiting for its plugin message with this id, taken out (null if none).
  static std::shared_ptr<MyADBase> TakePendingVideo(const std::string& id);
  static std::size_t PendingVideoCount() { return pendingVideos.size(); }

  static void resetStatics();

 private:
  static std::map<std::string, std::shared_ptr<MyADBase>> pendingVideos;
};
