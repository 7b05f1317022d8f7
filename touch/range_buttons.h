// The sniper range's extra round buttons beside the fire button: hold the breath (steadies the
// scope for a few seconds, then the shooter must breathe), reload, and change rifles.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class AudioClip;
class AudioSource;
class GUITexture;
}  // namespace engine

namespace touch {

class GunHanddle;

class RangeButtons : public engine::Component {
 public:
  engine::Ref<GunHanddle> guns;
  engine::Ref<engine::GUITexture> breathButton, reloadButton, switchButton;
  engine::Ref<engine::AudioSource> voice;  // the shooter's breathing
  engine::AudioClip* gaspSound = nullptr;  // when the held breath runs out
  float heldSway = 0.15f;                  // sway multiplier while the breath is held
  float breathSeconds = 6;                 // longest hold
  float recoverSeconds = 3;                // before the breath can be held again

  bool holding() const { return holding_; }
  float breathLeft() const { return breathLeft_; }  // seconds

  void update() override;

 private:
  bool touched(const engine::Ref<engine::GUITexture>& button, bool justLanded) const;
  void hold(bool on);

  bool holding_ = false;
  float breathLeft_ = 6;
  float recovering_ = 0;
};

}  // namespace touch
