// Food in the level: used by a hungry player it lowers hunger and gives a little health.
// With the player's hunger switched off (the default) it only sounds "full".
#pragma once

#include "platform/core/component.h"
#include "world/player_link.h"

namespace engine {
class AudioClip;
}

class FoodPickup : public engine::Component {
 public:
  int hungerToRemove = 15;
  int healthToRestore = 5;
  bool removeOnUse = true;
  engine::AudioClip* pickupSound = nullptr;
  engine::AudioClip* fullSound = nullptr;

  void awake() override;
  void PickUpItem();

  static void describe(engine::Methods<FoodPickup>& m);

 private:
  PlayerLink player_;
};
