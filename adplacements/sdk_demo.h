// A demonstration screen of the SDK: starts it, shows the channel's logo, age rating, copyright
// and game name, and asks for an interstitial, a reward video and a native ad.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/texture.h"

namespace engine {
class UIImage;
class UIText;
}  // namespace engine

class Demo : public engine::Component {
 public:
  static constexpr int kLogoHeight = 100;
  static constexpr int kLogoWidth = 200;
  static constexpr const char* kRewardText = "视频广告播放成功!奖励已下发";

  engine::Ref<engine::GameObject> m_NativeIcon;  // where the native ad goes
  engine::Ref<engine::GameObject> m_Info;        // its info button
  engine::Ref<engine::UIImage> m_AgeImage;
  engine::Ref<engine::UIText> m_AgeInfo;
  engine::Ref<engine::UIText> m_BQ;  // copyright
  engine::Ref<engine::UIText> m_GameName;
  engine::Ref<engine::UIImage> m_GameLogo;
  engine::Ref<engine::GameObject> m_VideoIcon;

  void CreatInsertAd();
  void CreatVideo();
  void CreatNativeAd();
  void OnLogoCome(engine::TexturePtr logo);

  void awake() override;
  void update() override;

  static void describe(engine::Methods<Demo>& m) {
    m.message("CreatInsertAd", &Demo::CreatInsertAd);
    m.message("CreatVideo", &Demo::CreatVideo);
    m.message("CreatNativeAd", &Demo::CreatNativeAd);
  }

 private:
  engine::Texture* shownAge_ = nullptr;  // the picture m_AgeImage holds now
};
