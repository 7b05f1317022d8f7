/*
 * Starts the SDK bridge, asks the ads manager for the app configuration, then polls the channel
 * data every frame and copies it to the labels and the age picture. Polling lets settings that
 * arrive after awake appear without a callback; the logo alone comes through one. The ad requests
 * are registered as messages, and each does nothing when its manager or bridge is absent.
 */
#include "adplacements/sdk_demo.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gui/sprite.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_text.h"
#include "sdk/age_sprites.h"
#include "sdk/channel_manager.h"
#include "sdk/my_zentri_ads_manager.h"
#include "sdk/sdk_services.h"
#include "sdk/zentri_call_sdk.h"

namespace {

void setText(engine::UIText* label, const std::string& text) {
  // update calls this every frame, so the label is written only when the text differs.
  if (label && label->text != text) label->text = text;
}

}  // namespace

void Demo::awake() {
  if (ZentriCallSDK* bridge = ZentriCallSDK::Get()) bridge->InitSDK();
  // The demonstration ids: the ones that count come from the plugin.
  if (MyZentriAdsManager* ads = MyZentriAdsManager::Instance()) {
    // The logo may come after this screen has gone; the handle then gives null and the picture is
    // dropped.
    engine::Ref<Demo> self(this);
    ads->InitAPPConfig(
        "demo", "demo", kLogoHeight, kLogoWidth,
        [self](engine::TexturePtr logo) {
          if (Demo* demo = self.get()) demo->OnLogoCome(std::move(logo));
        },
        nullptr);
  }
}

void Demo::OnLogoCome(engine::TexturePtr logo) {
  engine::UIImage* image = m_GameLogo.get();
  if (!image || !logo) return;
  image->sprite = engine::Sprite::create(logo);  // the whole picture, centred pivot
}

void Demo::update() {
  engine::TexturePtr age = ChannelManager::GetAgeTex();
  // Comparing the texture pointer builds a sprite only when the picture changes. While the image
  // is missing shownAge_ stays as it was, so the picture is still applied once there is one.
  if (engine::UIImage* image = m_AgeImage.get(); image && age.get() != shownAge_) {
    shownAge_ = age.get();
    image->sprite =
        age ? engine::Sprite::create(age, {0, 0, static_cast<float>(sdk::kAgeSpriteWidth),
                                           static_cast<float>(sdk::kAgeSpriteHeight)})
            : nullptr;
  }
  setText(m_AgeInfo.get(), ChannelManager::GetAgeInfo());
  setText(m_GameName.get(), ChannelManager::GetGameName());
  // The copyright is read only once settings exist: without them every read logs an error.
  if (ChannelManager::m_CurChannelCfg) setText(m_BQ.get(), ChannelManager::GetCopyright(false));
}

void Demo::CreatInsertAd() {
  if (MyZentriAdsManager* ads = MyZentriAdsManager::Instance()) {
    ads->ShowInsertAd(MyAdID::InsertAd_118, 2.0f, nullptr);
  }
}

void Demo::CreatVideo() {
  if (MyZentriAdsManager* ads = MyZentriAdsManager::Instance()) {
    // The callback captures nothing of this screen, so it does not depend on the screen still
    // being there.
    ads->ShowAVideo(MyAdID::Video_51, [] { SdkServices::ShowDialog(kRewardText); });
  }
}

void Demo::CreatNativeAd() {
  if (ZentriCallSDK* bridge = ZentriCallSDK::Get()) {
    bridge->ShowNativeAd(MyAdID::Native_200, m_NativeIcon.get(), m_Info.get(), "", true, 1, 1,
                         false);
  }
}
