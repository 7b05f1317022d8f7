// The settings panel's switches, each bound to one stored key: 1 is on (or high quality), 2 off
// (or low). Each sets its key's default on first use, shows its icon from the stored value every
// frame and flips the value when tapped.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/gui/sprite.h"

namespace engine {
class AudioClip;
class GameObject;
class UIImage;
}  // namespace engine

class SettingSwitch : public engine::Component {
 public:
  engine::Ref<engine::UIImage> image;  // the icon
  engine::AudioClip* btnClick = nullptr;

  const char* key() const { return key_; }
  bool isOn() const;

  void start() override;
  void update() override;
  // The switch's button.
  void Tap();

  template <class T>
  static void describe(engine::Methods<T>& m) {
    m.message("Tap", &SettingSwitch::Tap);
  }

 protected:
  SettingSwitch(const char* key, int defaultValue) : key_(key), default_(defaultValue) {}
  virtual const engine::SpritePtr& onSprite() const = 0;
  virtual const engine::SpritePtr& offSprite() const = 0;
  // The sound switch clicks after its flip, so only turning sound on makes a click.
  virtual bool clicksAfterFlip() const { return false; }
  // The icon, and whatever else follows the key.
  virtual void showState();

 private:
  const char* key_;
  int default_;
};

class musicController : public SettingSwitch {
 public:
  engine::SpritePtr OnTexture, OffTexture;
  engine::Ref<engine::GameObject> bgmusic;  // the menu's music, on while "music" is 1

  musicController();

 protected:
  const engine::SpritePtr& onSprite() const override { return OnTexture; }
  const engine::SpritePtr& offSprite() const override { return OffTexture; }
  // The music starts and stops in the frame the key changes.
  void showState() override;
};

class soundfxController : public SettingSwitch {
 public:
  engine::SpritePtr OnTexture, OffTexture;

  soundfxController();

 protected:
  const engine::SpritePtr& onSprite() const override { return OnTexture; }
  const engine::SpritePtr& offSprite() const override { return OffTexture; }
  bool clicksAfterFlip() const override { return true; }
};

class MiniMapController : public SettingSwitch {
 public:
  engine::SpritePtr OnTexture, OffTexture;

  MiniMapController();

 protected:
  const engine::SpritePtr& onSprite() const override { return OnTexture; }
  const engine::SpritePtr& offSprite() const override { return OffTexture; }
};

class graphicsController : public SettingSwitch {
 public:
  engine::SpritePtr HighTexture, LowTexture;

  graphicsController();

 protected:
  const engine::SpritePtr& onSprite() const override { return HighTexture; }
  const engine::SpritePtr& offSprite() const override { return LowTexture; }
};
