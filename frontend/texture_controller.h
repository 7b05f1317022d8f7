// The menu tabs: "PlayBtn" brings the campaigns to the front, "Settings" opens the settings panel.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/gui/sprite.h"
#include "platform/gui/ui_pointer_handlers.h"

namespace engine {
class AudioClip;
class GameObject;
class UIImage;
}  // namespace engine

class TextureController : public engine::Component,
                          public engine::UIPointerEnterHandler,
                          public engine::UIPointerExitHandler {
 public:
  static constexpr int kPlay = 1;
  static constexpr int kSettings = 2;
  // The menu tab in front.
  static int texturestate;

  engine::SpritePtr normalTex, hoverTex;
  engine::Ref<engine::UIImage> image;               // null: the picture on its own object
  engine::Ref<engine::GameObject> Levelloadobject;  // not used
  engine::Ref<engine::GameObject> Settingobject;    // carries the SettingAnimationLoader
  engine::Ref<engine::GameObject> compaign1Levels, compaign2Levels, compaign3Levels;
  engine::AudioClip* btnClick = nullptr;

  void start() override { texturestate = kPlay; }
  // A tap of the tab; the same as a press of its button.
  void PlayButton();
  // Closes the settings panel with its out-animation.
  void StopSetting();

  void onPointerEnter(const engine::PointerEventData&) override { show(hoverTex); }
  void onPointerExit(const engine::PointerEventData&) override { show(normalTex); }

  static void resetStatics() { texturestate = kPlay; }

  static void describe(engine::Methods<TextureController>& m) {
    m.message("PlayButton", &TextureController::PlayButton);
    m.message("StopSetting", &TextureController::StopSetting);
  }

 private:
  void show(const engine::SpritePtr& sprite);
  void settingsAnimation(bool in);
};

// The rate tab: hover swaps its picture, a tap shows the rating picture.
class TextureController2 : public engine::Component,
                           public engine::UIPointerEnterHandler,
                           public engine::UIPointerExitHandler {
 public:
  engine::SpritePtr normalTex, hoverTex;
  engine::Ref<engine::UIImage> image;
  engine::Ref<engine::GameObject> rateimage;
  bool loadURL = false;  // not used

  void PlayButton();
  void onPointerEnter(const engine::PointerEventData&) override { show(hoverTex); }
  void onPointerExit(const engine::PointerEventData&) override { show(normalTex); }

  static void describe(engine::Methods<TextureController2>& m) {
    m.message("PlayButton", &TextureController2::PlayButton);
  }

 private:
  void show(const engine::SpritePtr& sprite);
};
