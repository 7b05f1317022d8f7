// The underside of an elevator: the player caught under it dies, with a squish, once a level.
#pragma once

#include "platform/core/component.h"

namespace engine {
class AudioClip;
}

class ElevatorCrushCollider : public engine::Component {
 public:
  engine::AudioClip* squishSnd = nullptr;

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;

  bool crushed() const { return fxPlayed; }

 private:
  bool fxPlayed = false;
};
