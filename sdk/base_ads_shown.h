// The development-mode stand-in of the plugin's ads: pictures with close buttons drawn by the
// immediate-mode GUI on top of everything, while the bridge's development flag is set.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/draw_list_2d.h"
#include "platform/render/texture.h"
#include "sdk/my_ad_base.h"

// One per process: a second one destroys its own object; the first survives scene loads.
class BaseAdsShown : public engine::Component {
 public:
  static BaseAdsShown* Instance;
  static constexpr int kDepth = -10;

  bool m_bInsertAdShow = false, m_bVideoShow = false, m_bBannerShow = false,
       m_bNativeAdShow = false, bInfoShow = false;
  // Pictures; any stand-in serves (plain coloured cards are made when the scene sets none).
  engine::TexturePtr m_ImageInsertAd, m_ImageVideoAd, m_ImageBannerAd, m_ImageNativeAd,
      m_ImageCloseAd, m_ImageSkipAd, m_ImageNativeInfo;
  std::vector<engine::TexturePtr> m_Bannerlist;
  std::shared_ptr<MyADBase> m_CurInsertAd, m_CurVideo, m_CurNativeAd;
  engine::Rect m_InsertAdRect, m_CloseInsertRect, m_VideoAdRect, m_CloseVideoRect, m_BannerRect,
      m_CloseBannerIndex, m_NativeAdRect, m_CloseNativeRect, m_InfoRect;
  int m_BannerImageIndex = 0;
  engine::TexturePtr currentBanner;

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onGUI() override;

  void ShowAInsertAd(std::shared_ptr<MyADBase> unit);
  void HideAInsertAd();
  void ShowAVideo(std::shared_ptr<MyADBase> unit);
  void HideAVideo();
  void ShowABanner();
  void HideABanner();
  void ShowANativeAd(std::shared_ptr<MyADBase> unit, const engine::Rect& infoRect, bool showInfo);
  void HideANativeAd();

  static void resetStatics() { Instance = nullptr; }

 private:
  static engine::Rect unitRect(const MyADBase& unit);
  // The picture with its close button; true when the close button was pressed.
  static bool drawCard(const engine::Rect& rect, const engine::TexturePtr& picture,
                       const engine::Rect& closeRect, const engine::TexturePtr& closePicture);
};
