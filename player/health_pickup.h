// A health pack lying in the level: what the player's pick-up reticle reads.
#pragma once

#include "platform/core/component.h"
#include "platform/render/texture.h"

class HealthPickup : public engine::Component {
 public:
  float healthToAdd = 25;
  bool removeOnUse = true;
  engine::TexturePtr healthPickupReticle;
};
